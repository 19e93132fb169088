/*
 * Converts Lua values to AMF3 bytes and back, as the Lua module amf3. Encode walks a value through
 * EncodeValue and EncodeTable and appends to a growing buffer; Decode reads one value through
 * DecodeValue and its helpers and also returns the position after it, so that values can be read
 * one after another from a string. Both directions number strings, complex values and object
 * traits in order of appearance, and a reference gives such a number. Encoder and Decoder hold
 * plain data and stack indices, so the tables they point to must stay at those slots throughout a
 * call.
 */
#include "engine/lua/Amf3.h"

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

// Everything below may be unwound by lua_error, which longjmps in the C build
// of Lua: no object with a destructor may live in these frames. Buffers and
// reference tables are Lua-managed (userdata with __gc, Lua tables).

namespace {

using engine::lua::kAmf3MaxDepth;

constexpr const char* kByteArrayMeta = "amf3.bytearray";
constexpr const char* kBufferMeta = "amf3.buffer";

// Largest length or count a U29 header can carry next to its flag bit.
constexpr size_t kMaxU28 = (size_t{1} << 28) - 1;
constexpr lua_Number kIntMin = -268435456.0;  // -2^28
constexpr lua_Number kIntMax = 268435455.0;   // 2^28 - 1

enum Marker : unsigned char {
  kUndefined = 0x00,
  kNull = 0x01,
  kFalse = 0x02,
  kTrue = 0x03,
  kInteger = 0x04,
  kDouble = 0x05,
  kString = 0x06,
  kXmlDoc = 0x07,
  kDate = 0x08,
  kArray = 0x09,
  kObject = 0x0A,
  kXml = 0x0B,
  kByteArray = 0x0C,
  kVectorInt = 0x0D,
  kVectorUint = 0x0E,
  kVectorDouble = 0x0F,
  kVectorObject = 0x10,
  kDictionary = 0x11,
};

// Compares metatables by identity, so a plain table with a data field is not a byte array.
// lua_getmetatable pushes nothing when it returns 0, which is why the early return has nothing to
// pop.
bool IsByteArray(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TTABLE || !lua_getmetatable(L, idx)) return false;
  luaL_getmetatable(L, kByteArrayMeta);
  bool same = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return same;
}

// ---------------------------------------------------------------- encoding

// Growable output buffer living in a userdata; its __gc frees the bytes, so an
// error in the middle of encoding leaks nothing.
struct OutBuf {
  char* data;
  size_t len;
  size_t cap;
};

int BufferGc(lua_State* L) {
  auto* b = static_cast<OutBuf*>(lua_touserdata(L, 1));
  if (b->data) {
    void* ud;
    lua_Alloc alloc = lua_getallocf(L, &ud);
    alloc(ud, b->data, b->cap, 0);
    b->data = nullptr;
    b->cap = b->len = 0;
  }
  return 0;
}

// Lives on the C stack and owns nothing: Lua keeps the buffer and both tables alive because they
// sit on its stack for the whole call. The counters start from 0, as references do on the wire.
struct Encoder {
  lua_State* L;
  OutBuf* out;
  int strings;  // stack index: string -> reference index
  int objects;  // stack index: table -> reference index
  int nStrings;
  int nObjects;
  int anonTraits;  // traits index of the anonymous dynamic traits, -1 until sent
  int nTraits;
};

[[noreturn]] void EncodeError(lua_State* L, const char* fmt, const char* arg) {
  lua_pushfstring(L, fmt, arg);
  lua_error(L);
  __builtin_unreachable();
}

// Doubles the capacity from 64 until the extra bytes fit: 60 bytes used plus 100 more need 160,
// which gives 256. When the allocator fails, the old block still belongs to the userdata and is
// freed by its __gc. data may move, so no pointer into it may be held across a call.
void Reserve(Encoder* e, size_t extra) {
  OutBuf* b = e->out;
  if (b->cap - b->len >= extra) return;
  size_t need = b->len + extra;
  size_t cap = b->cap ? b->cap : 64;
  while (cap < need) cap *= 2;
  void* ud;
  lua_Alloc alloc = lua_getallocf(e->L, &ud);
  void* p = alloc(ud, b->data, b->cap, cap);
  if (!p) EncodeError(e->L, "amf3.encode: %s", "not enough memory");
  b->data = static_cast<char*>(p);
  b->cap = cap;
}

void PutByte(Encoder* e, unsigned char c) {
  Reserve(e, 1);
  e->out->data[e->out->len++] = static_cast<char>(c);
}

void PutBytes(Encoder* e, const char* s, size_t n) {
  if (n == 0) return;
  Reserve(e, n);
  std::memcpy(e->out->data + e->out->len, s, n);
  e->out->len += n;
}

// Writes the low 29 bits of v as a U29.
void PutU29(Encoder* e, uint32_t v) {
  // Seven bits go in each of the first three bytes, with the top bit meaning that more follow; a
  // fourth byte carries eight. 300 becomes 0x82 0x2C, since 2 * 128 + 44 = 300. The mask keeps the
  // low 29 bits of a negative integer, so -1 is sent as 0xFF 0xFF 0xFF 0xFF.
  v &= 0x1FFFFFFF;
  unsigned char b[4];
  size_t n;
  if (v < 0x80) {
    b[0] = static_cast<unsigned char>(v);
    n = 1;
  } else if (v < 0x4000) {
    b[0] = static_cast<unsigned char>((v >> 7) | 0x80);
    b[1] = static_cast<unsigned char>(v & 0x7F);
    n = 2;
  } else if (v < 0x200000) {
    b[0] = static_cast<unsigned char>((v >> 14) | 0x80);
    b[1] = static_cast<unsigned char>(((v >> 7) & 0x7F) | 0x80);
    b[2] = static_cast<unsigned char>(v & 0x7F);
    n = 3;
  } else {
    b[0] = static_cast<unsigned char>((v >> 22) | 0x80);
    b[1] = static_cast<unsigned char>(((v >> 15) & 0x7F) | 0x80);
    b[2] = static_cast<unsigned char>(((v >> 8) & 0x7F) | 0x80);
    b[3] = static_cast<unsigned char>(v & 0xFF);
    n = 4;
  }
  PutBytes(e, reinterpret_cast<const char*>(b), n);
}

void PutDouble(Encoder* e, double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  unsigned char b[8];
  for (int i = 7; i >= 0; --i) {
    b[i] = static_cast<unsigned char>(bits & 0xFF);
    bits >>= 8;
  }
  PutBytes(e, reinterpret_cast<const char*>(b), 8);
}

// Lengths share a U29 with the flag bit, so they have 28 bits; without this check PutU29 would
// silently cut off the rest.
void CheckLength(Encoder* e, size_t n, const char* what) {
  if (n > kMaxU28) EncodeError(e->L, "amf3.encode: %s too long", what);
}

// Writes the string at idx as UTF-8-vr: a reference when it was sent before.
void PutStringBody(Encoder* e, int idx) {
  lua_State* L = e->L;
  size_t n;
  const char* s = lua_tolstring(L, idx, &n);
  // The empty string is always sent inline as 0x01 and gets no number. ReadStringBody gives it
  // none either, which keeps the numbering of both sides in step.
  if (n == 0) {
    PutByte(e, 0x01);
    return;
  }
  lua_pushvalue(L, idx);
  lua_rawget(L, e->strings);
  if (lua_isnumber(L, -1)) {
    // A clear low bit marks a reference: string 3 is sent as 6. An inline string has the bit set,
    // so a length of 5 is sent as 11.
    PutU29(e, static_cast<uint32_t>(lua_tointeger(L, -1)) << 1);
    lua_pop(L, 1);
    return;
  }
  lua_pop(L, 1);
  CheckLength(e, n, "string");
  PutU29(e, (static_cast<uint32_t>(n) << 1) | 1);
  PutBytes(e, s, n);
  lua_pushvalue(L, idx);
  lua_pushinteger(L, e->nStrings++);
  lua_rawset(L, e->strings);
}

// Writes a member name or associative key: strings as they are, numbers as
// their decimal text.
void PutKey(Encoder* e, int idx) {
  lua_State* L = e->L;
  int t = lua_type(L, idx);
  if (t != LUA_TSTRING && t != LUA_TNUMBER)
    EncodeError(L, "amf3.encode: cannot encode %s key", lua_typename(L, t));
  lua_pushvalue(L, idx);  // tostring on a copy: the original drives lua_next
  lua_tostring(L, -1);
  // An empty name ends the member list, so as a key it would cut the table short for the reader.
  if (lua_objlen(L, -1) == 0) EncodeError(L, "amf3.encode: %s", "empty string key");
  PutStringBody(e, lua_gettop(L));
  lua_pop(L, 1);
}

void EncodeValue(Encoder* e, int idx, int depth);

// Dense part length: the first n with t[n + 1] == nil.
size_t DenseLength(lua_State* L, int t) {
  // Probes with raw reads, so __index is not called: {1, 2, nil, 4} gives 2. The border found by
  // lua_objlen may lie past a hole, which would put nils in the dense part.
  size_t n = 0;
  for (;;) {
    lua_rawgeti(L, t, static_cast<int>(n + 1));
    bool present = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!present || n + 1 > kMaxU28) return n;
    ++n;
  }
}

// Tells whether the key at idx belongs to the values written by the dense loop. With n = 3, key 2
// does, while 5, 0 and 2.5 do not and go out as text keys. The type check comes first because
// lua_tonumber would also accept the string "2".
bool InDensePart(lua_State* L, int idx, size_t n) {
  if (lua_type(L, idx) != LUA_TNUMBER) return false;
  lua_Number k = lua_tonumber(L, idx);
  return k >= 1 && k <= static_cast<lua_Number>(n) && k == std::floor(k);
}

// Writes the table at t, nested inside `depth` other tables. The object table
// maps each table sent to ref * 16 + marker, so that a reference carries the
// marker the table was first sent with.
void EncodeTable(Encoder* e, int t, int depth) {
  lua_State* L = e->L;
  if (depth >= kAmf3MaxDepth) EncodeError(L, "amf3.encode: %s", "nesting too deep");
  if (!lua_checkstack(L, 8)) EncodeError(L, "amf3.encode: %s", "Lua stack overflow");

  lua_pushvalue(L, t);
  lua_rawget(L, e->objects);
  if (lua_isnumber(L, -1)) {
    // The third table sent, an array, is stored as 2 * 16 + 9 = 41; the low four bits give back
    // marker 9 and the rest reference 2, sent as 4.
    auto seen = static_cast<uint64_t>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    PutByte(e, static_cast<unsigned char>(seen & 0x0F));
    PutU29(e, static_cast<uint32_t>(seen >> 4) << 1);
    return;
  }
  lua_pop(L, 1);

  size_t dense = 0;
  unsigned char marker;
  if (IsByteArray(L, t)) {
    marker = kByteArray;
  } else {
    dense = DenseLength(L, t);
    marker = kArray;
    // A table without t[1] becomes an object if it has any key, and an empty one stays an array,
    // sent as 0x09 0x01 0x01.
    if (dense == 0) {
      lua_pushnil(L);
      if (lua_next(L, t)) {
        lua_pop(L, 2);
        marker = kObject;
      }
    }
  }
  // The table gets its number before its contents are written. A table that contains itself then
  // meets its own entry and is sent as a reference instead of recursing without end.
  lua_pushvalue(L, t);
  lua_pushnumber(L, static_cast<lua_Number>(static_cast<uint64_t>(e->nObjects++) * 16 + marker));
  lua_rawset(L, e->objects);
  PutByte(e, marker);

  if (marker == kByteArray) {
    lua_pushliteral(L, "data");
    lua_rawget(L, t);
    if (lua_type(L, -1) != LUA_TSTRING)
      EncodeError(L, "amf3.encode: %s", "byte array data is not a string");
    size_t n;
    const char* s = lua_tolstring(L, -1, &n);
    CheckLength(e, n, "byte array");
    PutU29(e, (static_cast<uint32_t>(n) << 1) | 1);
    PutBytes(e, s, n);
    lua_pop(L, 1);
    return;
  }

  if (marker == kObject) {
    // Every plain object shares one set of traits with no class name and no fixed members, so its
    // fields go as name and value pairs. The first object carries the traits inline; they become
    // number 0, and later objects send 0x01 in their place.
    if (e->anonTraits < 0) {
      PutByte(e, 0x0B);  // inline traits, dynamic, no sealed members
      PutByte(e, 0x01);  // empty class name: anonymous
      e->anonTraits = e->nTraits++;
    } else {
      PutU29(e, (static_cast<uint32_t>(e->anonTraits) << 2) | 0x01);
    }
    lua_pushnil(L);
    while (lua_next(L, t)) {
      // lua_next left the key below the value. Only the value is popped, because the next call
      // needs the key.
      PutKey(e, lua_gettop(L) - 1);
      EncodeValue(e, lua_gettop(L), depth + 1);
      lua_pop(L, 1);
    }
    PutByte(e, 0x01);
    return;
  }

  PutU29(e, (static_cast<uint32_t>(dense) << 1) | 1);
  lua_pushnil(L);
  // The text-keyed part goes first and ends with an empty name; the dense values follow in order
  // from 1. {10, 20, x = 5} gives count 2, then x with its 5, then 10 and 20.
  while (lua_next(L, t)) {
    int key = lua_gettop(L) - 1;
    if (!InDensePart(L, key, dense)) {
      PutKey(e, key);
      EncodeValue(e, lua_gettop(L), depth + 1);
    }
    lua_pop(L, 1);
  }
  PutByte(e, 0x01);
  for (size_t i = 1; i <= dense; ++i) {
    lua_rawgeti(L, t, static_cast<int>(i));
    EncodeValue(e, lua_gettop(L), depth + 1);
    lua_pop(L, 1);
  }
}

void EncodeValue(Encoder* e, int idx, int depth) {
  lua_State* L = e->L;
  switch (lua_type(L, idx)) {
    case LUA_TNIL:
      PutByte(e, kNull);
      return;
    case LUA_TBOOLEAN:
      PutByte(e, lua_toboolean(L, idx) ? kTrue : kFalse);
      return;
    case LUA_TNUMBER: {
      lua_Number d = lua_tonumber(L, idx);
      // Whole numbers in range go as U29, all others as doubles. NaN fails the comparisons, and
      // negative zero is kept out because an integer would lose its sign.
      if (d >= kIntMin && d <= kIntMax && d == std::floor(d) && !(d == 0 && std::signbit(d))) {
        PutByte(e, kInteger);
        PutU29(e, static_cast<uint32_t>(static_cast<int32_t>(d)));
      } else {
        PutByte(e, kDouble);
        PutDouble(e, static_cast<double>(d));
      }
      return;
    }
    case LUA_TSTRING:
      PutByte(e, kString);
      PutStringBody(e, idx);
      return;
    case LUA_TTABLE:
      EncodeTable(e, idx, depth);
      return;
    default:
      EncodeError(L, "amf3.encode: cannot encode %s", luaL_typename(L, idx));
  }
}

int Encode(lua_State* L) {
  // Fixes the layout the Encoder relies on: value at 1, buffer at 2, string numbers at 3, table
  // numbers at 4. A missing argument becomes nil.
  lua_settop(L, 1);
  auto* out = static_cast<OutBuf*>(lua_newuserdata(L, sizeof(OutBuf)));
  // The fields are set before the metatable, so that __gc never sees an uninitialised pointer.
  out->data = nullptr;
  out->len = out->cap = 0;
  luaL_getmetatable(L, kBufferMeta);
  lua_setmetatable(L, -2);
  lua_newtable(L);
  lua_newtable(L);
  Encoder e{L, out, 3, 4, 0, 0, -1, 0};
  EncodeValue(&e, 1, 0);
  lua_pushlstring(L, out->data ? out->data : "", out->len);
  return 1;
}

// ---------------------------------------------------------------- decoding

struct Decoder {
  lua_State* L;
  const unsigned char* data;
  size_t len;
  size_t pos;   // 0-based offset of the next byte
  int strings;  // stack index: array of strings by reference index (1-based)
  int objects;  // stack index: array of complex values
  int traits;   // stack index: array of traits (sealed names at 1..n, dynamic flag at 0)
  int nStrings;
  int nObjects;
  int nTraits;
  int depth;    // containers open around the current value
};

// Raises "amf3.decode: <what> at byte <at + 1>".
[[noreturn]] void Fail(Decoder* d, size_t at, const char* what) {
  lua_pushfstring(d->L, "amf3.decode: %s at byte %d", what, static_cast<int>(at + 1));
  lua_error(d->L);
  __builtin_unreachable();
}

[[noreturn]] void FailEnd(Decoder* d, size_t at) { Fail(d, at, "unexpected end of data"); }

// Counts and references come from a U29, so they fit an int.
[[noreturn]] void FailCount(Decoder* d, size_t at, const char* what, size_t count) {
  lua_pushfstring(d->L, "amf3.decode: %s %d exceeds the remaining data at byte %d", what,
                  static_cast<int>(count), static_cast<int>(at + 1));
  lua_error(d->L);
  __builtin_unreachable();
}

[[noreturn]] void FailRef(Decoder* d, size_t at, const char* what, size_t ref) {
  lua_pushfstring(d->L, "amf3.decode: bad %s reference %d at byte %d", what,
                  static_cast<int>(ref), static_cast<int>(at + 1));
  lua_error(d->L);
  __builtin_unreachable();
}

size_t Remaining(const Decoder* d) { return d->len - d->pos; }

unsigned char ReadByte(Decoder* d) {
  if (d->pos >= d->len) FailEnd(d, d->pos);
  return d->data[d->pos++];
}

uint32_t ReadU29(Decoder* d) {
  // Errors name the first byte of the number, not the place where the data ran out. The fourth
  // byte has no continuation bit and gives all eight of its bits.
  size_t start = d->pos;
  uint32_t v = 0;
  for (int i = 0; i < 3; ++i) {
    if (d->pos >= d->len) FailEnd(d, start);
    unsigned char b = d->data[d->pos++];
    v = (v << 7) | (b & 0x7F);
    if (!(b & 0x80)) return v;
  }
  if (d->pos >= d->len) FailEnd(d, start);
  return (v << 8) | d->data[d->pos++];
}

uint64_t ReadBE(Decoder* d, int n) {
  if (Remaining(d) < static_cast<size_t>(n)) FailEnd(d, d->pos);
  uint64_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | d->data[d->pos++];
  return v;
}

double ReadDouble(Decoder* d) {
  uint64_t bits = ReadBE(d, 8);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Pushes a length-prefixed byte run of n bytes as a Lua string.
void PushBytes(Decoder* d, size_t at, const char* what, size_t n) {
  if (n > Remaining(d)) FailCount(d, at, what, n);
  lua_pushlstring(d->L, reinterpret_cast<const char*>(d->data + d->pos), n);
  d->pos += n;
}

// UTF-8-vr: a string or a reference to one sent before. Pushes it.
void ReadStringBody(Decoder* d) {
  size_t at = d->pos;
  uint32_t h = ReadU29(d);
  if (!(h & 1)) {
    size_t ref = h >> 1;
    if (ref >= static_cast<size_t>(d->nStrings)) FailRef(d, at, "string", ref);
    lua_rawgeti(d->L, d->strings, static_cast<int>(ref + 1));
    return;
  }
  size_t n = h >> 1;
  PushBytes(d, at, "string length", n);
  if (n > 0) {
    lua_pushvalue(d->L, -1);
    lua_rawseti(d->L, d->strings, ++d->nStrings);
  }
}

// Reads the U29 header of a complex value. Returns true (with the referenced
// value pushed) for a reference; otherwise stores the length or count in *n.
bool ReadComplexHeader(Decoder* d, uint32_t* n) {
  size_t at = d->pos;
  uint32_t h = ReadU29(d);
  if (!(h & 1)) {
    size_t ref = h >> 1;
    if (ref >= static_cast<size_t>(d->nObjects)) FailRef(d, at, "object", ref);
    lua_rawgeti(d->L, d->objects, static_cast<int>(ref + 1));
    return true;
  }
  *n = h >> 1;
  return false;
}

// Adds the value on top of the stack to the object reference table.
void Remember(Decoder* d) {
  // Has to be called in the order the values appear, and for containers before their contents, so
  // that the numbers match the writer's and a member may refer to its own container.
  lua_pushvalue(d->L, -1);
  lua_rawseti(d->L, d->objects, ++d->nObjects);
}

void DecodeValue(Decoder* d);

// The header is read from the low bit up: bit 0 clear means a reference to an object, bit 1 clear
// one to traits, bit 2 marks an externalizable class, bit 3 dynamic members, and the rest counts
// the sealed ones. 0x0B, which Encode writes, is an inline object with inline traits, dynamic,
// with 0 sealed members.
void DecodeObject(Decoder* d, size_t start) {
  lua_State* L = d->L;
  size_t at = d->pos;
  uint32_t h = ReadU29(d);
  if (!(h & 1)) {
    size_t ref = h >> 1;
    if (ref >= static_cast<size_t>(d->nObjects)) FailRef(d, at, "object", ref);
    lua_rawgeti(L, d->objects, static_cast<int>(ref + 1));
    return;
  }
  if (!(h & 2)) {
    size_t ref = h >> 2;
    if (ref >= static_cast<size_t>(d->nTraits)) FailRef(d, at, "traits", ref);
    lua_rawgeti(L, d->traits, static_cast<int>(ref + 1));
  } else {
    if (h & 4) Fail(d, start, "unsupported externalizable object");
    size_t sealed = h >> 4;
    // The name is read even though it is dropped, as a non-empty one takes a number in the string
    // table that later references count on.
    ReadStringBody(d);  // class name: not kept
    lua_pop(L, 1);
    // Each name takes at least one byte, so a count above the bytes left is refused before a table
    // of that size is made.
    if (sealed > Remaining(d)) FailCount(d, at, "sealed member count", sealed);
    lua_createtable(L, static_cast<int>(sealed), 1);
    lua_pushboolean(L, (h & 8) != 0);
    lua_rawseti(L, -2, 0);
    for (size_t i = 1; i <= sealed; ++i) {
      ReadStringBody(d);
      lua_rawseti(L, -2, static_cast<int>(i));
    }
    lua_pushvalue(L, -1);
    lua_rawseti(L, d->traits, ++d->nTraits);
  }
  int traits = lua_gettop(L);
  size_t sealed = lua_objlen(L, traits);
  lua_rawgeti(L, traits, 0);
  bool dynamic = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);

  // Traits given by reference bring a count that was checked at an earlier position, so it is
  // compared again here for the values, which take at least one byte each.
  if (sealed > Remaining(d)) FailCount(d, at, "sealed member count", sealed);
  lua_createtable(L, 0, static_cast<int>(sealed));
  Remember(d);
  int obj = lua_gettop(L);
  for (size_t i = 1; i <= sealed; ++i) {
    lua_rawgeti(L, traits, static_cast<int>(i));
    DecodeValue(d);
    lua_rawset(L, obj);
  }
  if (dynamic) {
    for (;;) {
      ReadStringBody(d);
      if (lua_objlen(L, -1) == 0) {
        lua_pop(L, 1);
        break;
      }
      DecodeValue(d);
      lua_rawset(L, obj);
    }
  }
  lua_remove(L, traits);
}

void DecodeArray(Decoder* d) {
  lua_State* L = d->L;
  size_t at = d->pos;
  uint32_t n;
  if (ReadComplexHeader(d, &n)) return;
  if (n > Remaining(d)) FailCount(d, at, "array count", n);
  lua_createtable(L, static_cast<int>(n), 0);
  Remember(d);
  int t = lua_gettop(L);
  for (;;) {
    ReadStringBody(d);
    if (lua_objlen(L, -1) == 0) {
      lua_pop(L, 1);
      break;
    }
    DecodeValue(d);
    lua_rawset(L, t);
  }
  // The named part has used up some bytes since the first check, so the count is compared again
  // before the dense values are read.
  if (n > Remaining(d)) FailCount(d, at, "array count", n);
  for (uint32_t i = 1; i <= n; ++i) {
    DecodeValue(d);
    lua_rawseti(L, t, static_cast<int>(i));
  }
}

void DecodeVector(Decoder* d, unsigned char marker) {
  lua_State* L = d->L;
  size_t at = d->pos;
  uint32_t n;
  if (ReadComplexHeader(d, &n)) return;
  ReadByte(d);  // fixed-length flag: not kept
  if (marker == kVectorObject) {
    ReadStringBody(d);  // element type name: not kept
    lua_pop(L, 1);
  }
  // Smallest size of one item: 4 bytes for integers, 8 for doubles and 1 for a value with its
  // marker. A count of 3 doubles needs 24 bytes left.
  size_t item = marker == kVectorDouble ? 8 : marker == kVectorObject ? 1 : 4;
  if (static_cast<size_t>(n) * item > Remaining(d)) FailCount(d, at, "vector count", n);
  lua_createtable(L, static_cast<int>(n), 0);
  Remember(d);
  int t = lua_gettop(L);
  for (uint32_t i = 1; i <= n; ++i) {
    switch (marker) {
      case kVectorInt:
        lua_pushnumber(L, static_cast<int32_t>(static_cast<uint32_t>(ReadBE(d, 4))));
        break;
      case kVectorUint:
        lua_pushnumber(L, static_cast<lua_Number>(ReadBE(d, 4)));
        break;
      case kVectorDouble:
        lua_pushnumber(L, ReadDouble(d));
        break;
      default:
        DecodeValue(d);
        break;
    }
    lua_rawseti(L, t, static_cast<int>(i));
  }
}

void DecodeDictionary(Decoder* d) {
  lua_State* L = d->L;
  size_t at = d->pos;
  uint32_t n;
  if (ReadComplexHeader(d, &n)) return;
  ReadByte(d);  // weak-keys flag: not kept
  if (static_cast<size_t>(n) * 2 > Remaining(d)) FailCount(d, at, "dictionary count", n);
  lua_createtable(L, 0, static_cast<int>(n));
  Remember(d);
  int t = lua_gettop(L);
  for (uint32_t i = 0; i < n; ++i) {
    size_t keyAt = d->pos;
    DecodeValue(d);
    // Lua tables take neither nil nor NaN as a key; the checks here give an error with the byte
    // where the key starts.
    if (lua_isnil(L, -1)) Fail(d, keyAt, "nil dictionary key");
    if (lua_type(L, -1) == LUA_TNUMBER && std::isnan(lua_tonumber(L, -1)))
      Fail(d, keyAt, "NaN dictionary key");
    DecodeValue(d);
    lua_rawset(L, t);
  }
}

void DecodeValue(Decoder* d) {
  lua_State* L = d->L;
  size_t at = d->pos;
  unsigned char marker = ReadByte(d);
  switch (marker) {
    case kUndefined:
    case kNull:
      lua_pushnil(L);
      return;
    case kFalse:
      lua_pushboolean(L, 0);
      return;
    case kTrue:
      lua_pushboolean(L, 1);
      return;
    case kInteger: {
      uint32_t v = ReadU29(d);
      // Bit 28 is the sign of a 29-bit integer; setting the three bits above it extends it to 32.
      // 0x1FFFFFFF becomes 0xFFFFFFFF, which is -1.
      int32_t s = (v & 0x10000000) ? static_cast<int32_t>(v | 0xE0000000) : static_cast<int32_t>(v);
      lua_pushnumber(L, s);
      return;
    }
    case kDouble:
      lua_pushnumber(L, ReadDouble(d));
      return;
    case kString:
      ReadStringBody(d);
      return;
    case kXmlDoc:
    case kXml: {
      size_t hat = d->pos;
      uint32_t n;
      if (ReadComplexHeader(d, &n)) return;
      PushBytes(d, hat, "xml length", n);
      Remember(d);
      return;
    }
    case kDate: {
      uint32_t n;
      if (ReadComplexHeader(d, &n)) return;
      lua_pushnumber(L, ReadDouble(d));
      // Dates and XML become plain numbers and strings in Lua but still take an object number, or
      // later references would be off by one.
      Remember(d);
      return;
    }
    case kByteArray: {
      size_t hat = d->pos;
      uint32_t n;
      if (ReadComplexHeader(d, &n)) return;
      if (n > Remaining(d)) FailCount(d, hat, "byte array length", n);
      lua_createtable(L, 0, 1);
      luaL_getmetatable(L, kByteArrayMeta);
      lua_setmetatable(L, -2);
      Remember(d);
      PushBytes(d, hat, "byte array length", n);
      lua_setfield(L, -2, "data");
      return;
    }
    case kArray:
    case kObject:
    case kVectorInt:
    case kVectorUint:
    case kVectorDouble:
    case kVectorObject:
    case kDictionary:
      break;
    default: {
      char what[32];
      std::snprintf(what, sizeof what, "unknown marker 0x%02X", marker);
      Fail(d, at, what);
    }
  }

  // Containers: bounded nesting, and room on the Lua stack for their work.
  if (d->depth >= kAmf3MaxDepth) Fail(d, at, "nesting too deep");
  if (!lua_checkstack(L, 8)) Fail(d, at, "Lua stack overflow");
  ++d->depth;
  switch (marker) {
    case kArray:
      DecodeArray(d);
      break;
    case kObject:
      DecodeObject(d, at);
      break;
    case kDictionary:
      DecodeDictionary(d);
      break;
    default:
      DecodeVector(d, marker);
      break;
  }
  --d->depth;
}

int Decode(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING) {
    lua_pushfstring(L, "amf3.decode: string expected, got %s", luaL_typename(L, 1));
    return lua_error(L);
  }
  size_t len;
  const char* s = lua_tolstring(L, 1, &len);
  lua_Integer pos = 1;
  if (!lua_isnoneornil(L, 2)) {
    if (lua_type(L, 2) != LUA_TNUMBER) {
      lua_pushfstring(L, "amf3.decode: position must be a number, got %s", luaL_typename(L, 2));
      return lua_error(L);
    }
    pos = lua_tointeger(L, 2);
    // len + 1 is accepted, because that is the position Decode returns after the last byte;
    // reading from there gives the end-of-data error.
    if (pos < 1 || static_cast<size_t>(pos) > len + 1) {
      lua_pushfstring(L, "amf3.decode: position %d out of range", static_cast<int>(pos));
      return lua_error(L);
    }
  }
  // Drops the position argument so that the three new tables land at 2, 3 and 4, the indices given
  // to the Decoder.
  lua_settop(L, 1);
  lua_newtable(L);
  lua_newtable(L);
  lua_newtable(L);
  Decoder d{L, reinterpret_cast<const unsigned char*>(s), len, static_cast<size_t>(pos - 1),
            2, 3, 4, 0, 0, 0, 0};
  DecodeValue(&d);
  lua_pushinteger(L, static_cast<lua_Integer>(d.pos + 1));
  return 2;
}

// ---------------------------------------------------------------- helpers

int ByteArray(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING) {
    lua_pushfstring(L, "amf3.bytearray: string expected, got %s", luaL_typename(L, 1));
    return lua_error(L);
  }
  lua_createtable(L, 0, 1);
  luaL_getmetatable(L, kByteArrayMeta);
  lua_setmetatable(L, -2);
  lua_pushvalue(L, 1);
  lua_setfield(L, -2, "data");
  return 1;
}

int IsByteArrayFn(lua_State* L) {
  lua_pushboolean(L, IsByteArray(L, 1));
  return 1;
}

const luaL_Reg kFunctions[] = {
    {"encode", Encode},
    {"decode", Decode},
    {"bytearray", ByteArray},
    {"isbytearray", IsByteArrayFn},
    {nullptr, nullptr},
};

}  // namespace

extern "C" int luaopen_amf3(lua_State* L) {
  luaL_newmetatable(L, kByteArrayMeta);
  lua_pop(L, 1);
  // The metatables live in the registry, so a second call finds this one there and leaves its __gc
  // as it was.
  if (luaL_newmetatable(L, kBufferMeta)) {
    lua_pushcfunction(L, BufferGc);
    lua_setfield(L, -2, "__gc");
  }
  lua_pop(L, 1);
  luaL_register(L, "amf3", kFunctions);
  return 1;
}
