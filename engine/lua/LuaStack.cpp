/*
 * Carries values between C++ and the Lua stack. The push side turns Variants, engine objects,
 * shared objects and Lua handles into Lua values; the read side checks, scores and converts them
 * back. Objects travel as userdata holding a Box, and a cache table in the registry, keyed by the
 * object's address, lets a later push find the userdata again. Vectors, quaternions and colors
 * travel as plain tables with named number fields, recognised by their metatable. Both sides find
 * the metatables, the cache and the class registry through StateCore::From(L).
 */
#include "engine/lua/LuaStack.h"

#include <cmath>


#include "engine/base/TypeName.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaTable.h"
#include "engine/lua/StateCore.h"

namespace engine::lua::detail {

namespace {

// Indexed by the integer value of ValueKind, like the two arrays below, so the rows must stay in
// the order of its enumerators.
constexpr const char* kFields[5][4] = {
    {"x", "y", nullptr, nullptr}, {"x", "y", "z", nullptr}, {"x", "y", "z", "w"}, {"x", "y", "z", "w"},
    {"r", "g", "b", "a"}};
// Bounds the loops over a kFields row, so the nullptr fillers are never handed to Lua as names.
constexpr int kFieldCount[5] = {2, 3, 4, 4, 4};
constexpr const char* kValueNames[5] = {"Vector2", "Vector3", "Vector4", "Quaternion", "Color"};
// The outermost container has depth 0, so 201 nested containers pass and the 202nd throws.
constexpr int kMaxPushDepth = 200;

// The value kind whose metatable the table at index carries; -1 for none.
int ValueKindOf(lua_State* L, int index) {
  // lua_getmetatable pushes nothing when there is no metatable, so this early return leaves the
  // stack as it was.
  if (lua_type(L, index) != LUA_TTABLE || !lua_getmetatable(L, index)) return -1;
  StateCore* core = StateCore::From(L);
  int kind = -1;
  for (int k = 0; k < 5 && kind < 0; ++k) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, core->valueMeta[k]);
    // On top is the registered metatable, below it the table's own; identity decides, not the
    // fields they hold.
    if (lua_rawequal(L, -1, -2)) kind = k;
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return kind;
}

// Reads the fields raw and takes only real numbers, not numeric strings. Only a Color may lack its
// last field: {r=1, g=0.5, b=0} gives 1, 0.5, 0, 1. On failure, the components read before the bad
// field are already written to out.
bool ReadComponents(lua_State* L, int index, int kind, float* out) {
  // The pushes below would shift a negative index: -1 would name the key instead of the table.
  index = AbsIndex(L, index);
  for (int i = 0; i < kFieldCount[kind]; ++i) {
    lua_pushstring(L, kFields[kind][i]);
    lua_rawget(L, index);
    bool ok = true;
    if (lua_type(L, -1) == LUA_TNUMBER) out[i] = static_cast<float>(lua_tonumber(L, -1));
    else if (kind == static_cast<int>(ValueKind::Color) && i == 3 && lua_isnil(L, -1)) out[i] = 1.0f;
    else ok = false;
    lua_pop(L, 1);
    if (!ok) return false;
  }
  return true;
}

Variant ValueVariant(int kind, const float* c) {
  switch (static_cast<ValueKind>(kind)) {
    case ValueKind::Vector2: return Variant(Vector2(c[0], c[1]));
    case ValueKind::Vector3: return Variant(Vector3(c[0], c[1], c[2]));
    case ValueKind::Vector4: return Variant(Vector4(c[0], c[1], c[2], c[3]));
    case ValueKind::Quaternion: return Variant(Quaternion(c[0], c[1], c[2], c[3]));
    case ValueKind::Color: return Variant(Color(c[0], c[1], c[2], c[3]));
  }
  // Reached only for a number outside the enumerators; gives a null Variant.
  return Variant();
}

// Finds `want` among the registered bases of cls, adjusting ptr on the way.
void* UpcastTo(const ClassInfo* cls, void* ptr, const std::type_info& want) {
  // Depth first: with bases A, itself derived from C, and B, the order tried is A, C, B, and the
  // first match wins. Each upcast starts from the pointer already adjusted for the level above.
  for (auto& link : cls->bases) {
    void* q = link.upcast(ptr);
    if (*link.base->typeInfo == want) return q;
    if (void* r = UpcastTo(link.base, q, want)) return r;
  }
  return nullptr;
}

// Reuses the cached userdata of an object (left on the stack, true), or
// leaves the cache table on the stack and returns false.
bool PushCached(lua_State* L, StateCore* core, const void* identity, const ClassInfo* cls) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, core->objectCache);
  lua_pushlightuserdata(L, const_cast<void*>(identity));
  lua_rawget(L, -2);
  // The address alone is not enough, since a new object can take the address of one that is gone;
  // the entry must also carry the same class and still be alive.
  if (Box* b = ToBox(L, -1); b && b->identity == identity && b->cls == cls && b->Alive()) {
    lua_remove(L, -2);
    return true;
  }
  // Drops only the entry that did not fit; the cache table stays for FinishBox.
  lua_pop(L, 1);
  return false;
}

// With the cache table below the new userdata: sets its metatable, caches it
// and drops the cache table.
void FinishBox(lua_State* L, StateCore* core, Box* b) {
  core->registry->PushMetatable(L, *b->cls);
  lua_setmetatable(L, -2);
  // The stack is now cache, userdata; with the key and a second copy of the userdata on top, the
  // cache sits at -4 for the rawset. Removing -2 afterwards leaves just the userdata.
  lua_pushlightuserdata(L, const_cast<void*>(b->identity));
  lua_pushvalue(L, -2);
  lua_rawset(L, -4);
  lua_remove(L, -2);
}

// Declared ahead because the array and map pushers and this function call one another for nested
// values.
void PushVariantAt(lua_State* L, const Variant& v, int depth);

// Containers nest: each level needs its stack slots and a bounded depth.
void CheckNesting(lua_State* L, int depth) {
  if (depth > kMaxPushDepth) throw engine::InvalidOperationException("Variant nested too deeply to push to Lua");
  // lua_checkstack reports failure by its result, which becomes a C++ exception here.
  if (!lua_checkstack(L, 4)) throw engine::InvalidOperationException("Lua stack overflow");
}

void PushArray(lua_State* L, const VariantArray& a, int depth) {
  CheckNesting(L, depth);
  lua_createtable(L, static_cast<int>(a.size()), 0);
  // Lua arrays start at 1, so a[0] lands in t[1]. A null element stores nil and leaves a hole: 1,
  // null, 3 fills t[1] and t[3] only.
  for (size_t i = 0; i < a.size(); ++i) {
    PushVariantAt(L, a[i], depth + 1);
    lua_rawseti(L, -2, static_cast<int>(i + 1));
  }
}

void PushMap(lua_State* L, const VariantMap& m, int depth) {
  CheckNesting(L, depth);
  lua_createtable(L, 0, static_cast<int>(m.size()));
  for (auto& [k, v] : m) {
    // Pushed with its length, so a key may contain zero bytes. If a key occurs twice the later
    // value wins, and a null value leaves the key without an entry.
    lua_pushlstring(L, k.data(), k.size());
    PushVariantAt(L, v, depth + 1);
    lua_rawset(L, -3);
  }
}

void PushVariantAt(lua_State* L, const Variant& v, int depth) {
  using K = Variant::Kind;
  switch (v.kind()) {
    case K::Null: lua_pushnil(L); return;
    case K::Bool: lua_pushboolean(L, v.as<bool>()); return;
    // The four number kinds become one Lua number, so the kind is not kept: an Int comes back from
    // ToVariant as a double.
    case K::Int:
    case K::Long:
    case K::Float:
    case K::Double: lua_pushnumber(L, v.ToDouble()); return;
    case K::String: lua_pushlstring(L, v.str().data(), v.str().size()); return;
    // Bytes become a Lua string of the same length, zero bytes included; read back through
    // ToVariant they are a String.
    case K::Bytes: {
      auto& b = v.bytes();
      lua_pushlstring(L, reinterpret_cast<const char*>(b.data()), b.size());
      return;
    }
    case K::Object: PushObject(L, *v.objectRef()); return;
    case K::Shared: {
      auto* box = v.sharedBox();
      // A shared value that is itself a Lua handle is pushed as the function or table it refers
      // to, not wrapped in a userdata.
      if (auto* h = box->poly ? dynamic_cast<LuaHandle*>(box->poly) : nullptr) PushHandle(L, h);
      else PushShared(L, v);
      return;
    }
    case K::Vector2: Stack<Vector2>::Push(L, v.as<Vector2>()); return;
    case K::Vector3: Stack<Vector3>::Push(L, v.as<Vector3>()); return;
    case K::Vector4: Stack<Vector4>::Push(L, v.as<Vector4>()); return;
    case K::Quaternion: Stack<Quaternion>::Push(L, v.as<Quaternion>()); return;
    case K::Color: Stack<Color>::Push(L, v.as<Color>()); return;
    case K::Array: PushArray(L, v.array(), depth); return;
    case K::Map: PushMap(L, v.map(), depth); return;
  }
  // Keeps the rule that each push that returns adds exactly one value, on which the index
  // arithmetic of the container loops depends.
  lua_pushnil(L);
}

}  // namespace

LuaType TypeOf(lua_State* L, int index) { return static_cast<LuaType>(lua_type(L, index)); }

std::string TypeNameAt(lua_State* L, int index) {
  if (Box* b = ToBox(L, index)) {
    // The fallback class would say nothing about the object, so the name comes from the C++ type
    // stored with the value.
    if (b->cls == &StateCore::From(L)->registry->SharedClass() && b->value.sharedBox())
      return ShortTypeName(*b->value.sharedBox()->type);
    return b->cls->DisplayName();
  }
  int kind = ValueKindOf(L, index);
  if (kind >= 0) return kValueNames[kind];
  int t = lua_type(L, index);
  return t == LUA_TNONE ? "no value" : lua_typename(L, t);
}

int GetTop(lua_State* L) { return lua_gettop(L); }
void SetTop(lua_State* L, int top) { lua_settop(L, top); }
int AbsIndex(lua_State* L, int index) {
  // With five values on the stack, -1 becomes 5 and -2 becomes 4. Positive indices and
  // pseudo-indices, from LUA_REGISTRYINDEX downwards, do not depend on the top and pass unchanged.
  return index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + 1 + index;
}

void ThrowArgumentError(lua_State* L, int index, const char* expected) {
  // The text reads like "number expected, got Vector3".
  throw ArgumentError(index, std::string(expected) + " expected, got " + TypeNameAt(L, index));
}

void ThrowArgumentError(lua_State* L, int index, const std::type_info& expected) {
  std::string name;
  // Prefers the name under which the class is registered and falls back on the C++ type name.
  if (auto* cls = StateCore::From(L)->registry->Find(expected)) name = cls->DisplayName();
  else name = ShortTypeName(expected);
  ThrowArgumentError(L, index, name.c_str());
}

bool CheckBool(lua_State* L, int index) {
  // Lua's truthiness is not applied: nil and 0 throw rather than count as false or true.
  if (lua_type(L, index) != LUA_TBOOLEAN) ThrowArgumentError(L, index, "boolean");
  return lua_toboolean(L, index) != 0;
}

double CheckNumber(lua_State* L, int index) {
  // Anything lua_tonumber reads as non-zero is a number or a numeric string,
  // both taken; a zero needs the type to tell 0 from a refusal.
  if (const double d = lua_tonumber(L, index); d != 0) return d;
  // The number 0 and the string "0" pass; nil and "abc" also read as 0 but throw.
  int t = lua_type(L, index);
  if (t != LUA_TNUMBER && !(t == LUA_TSTRING && lua_isnumber(L, index))) ThrowArgumentError(L, index, "number");
  return lua_tonumber(L, index);
}

int ScoreNumber(lua_State* L, int index, bool integral) {
  int t = lua_type(L, index);
  if (t == LUA_TNUMBER) {
    if (!integral) return kExact;
    double d = lua_tonumber(L, index);
    // When an integer is wanted, 3 is exact but 3.5 only convertible; the string "12" is
    // convertible for either kind of number.
    return d == std::floor(d) ? kExact : kConvertible;
  }
  return t == LUA_TSTRING && lua_isnumber(L, index) ? kConvertible : kNoMatch;
}

std::string_view CheckString(lua_State* L, int index) {
  int t = lua_type(L, index);
  // Nil or a missing argument gives a view whose data is null, which tells it apart from an empty
  // Lua string.
  if (t == LUA_TNIL || t == LUA_TNONE) return {};
  if (t != LUA_TSTRING && t != LUA_TNUMBER) ThrowArgumentError(L, index, "string");
  size_t len = 0;
  const char* s = lua_tolstring(L, index, &len);  // a number becomes its text in place
  // The view points into Lua's own memory, so the string must stay reachable in Lua while the view
  // is used.
  return std::string_view(s, len);
}

std::string_view ToStringView(lua_State* L, int index) {
  // Stricter than CheckString: a number gives an empty view and its slot is left unconverted, and
  // nothing throws.
  if (lua_type(L, index) != LUA_TSTRING) return {};
  size_t len = 0;
  const char* s = lua_tolstring(L, index, &len);
  return std::string_view(s, len);
}

void PushNil(lua_State* L) { lua_pushnil(L); }
void PushBool(lua_State* L, bool value) { lua_pushboolean(L, value ? 1 : 0); }
void PushNumber(lua_State* L, double value) { lua_pushnumber(L, value); }
void PushString(lua_State* L, std::string_view value) { lua_pushlstring(L, value.data(), value.size()); }
void NewTable(lua_State* L, int arraySize, int recordSize) { lua_createtable(L, arraySize, recordSize); }
// Pops the value on top. A relative tableIndex counts with that value still there, so a table just
// below it is -2.
void RawSetIndex(lua_State* L, int tableIndex, int i) { lua_rawseti(L, tableIndex, i); }
void RawGetIndex(lua_State* L, int tableIndex, int i) { lua_rawgeti(L, tableIndex, i); }
int RawLength(lua_State* L, int index) { return static_cast<int>(lua_objlen(L, index)); }

int ScoreValue(lua_State* L, int index, ValueKind kind) {
  if (lua_type(L, index) != LUA_TTABLE) return kNoMatch;
  int actual = ValueKindOf(L, index);
  if (actual == static_cast<int>(kind)) return kExact;
  // A table tagged as another kind is refused even if its fields would fit: a Quaternion does not
  // pass for a Vector4. An untagged {x=1, y=2, z=3} is convertible to Vector3, and to Vector2 too,
  // as extra fields are ignored.
  if (actual >= 0) return kNoMatch;
  float c[4];
  return ReadComponents(L, index, static_cast<int>(kind), c) ? kConvertible : kNoMatch;
}

bool ReadValue(lua_State* L, int index, ValueKind kind, float* out) {
  if (lua_type(L, index) != LUA_TTABLE) return false;
  int actual = ValueKindOf(L, index);
  // Follows the same rule as ScoreValue, so a value that scored as a match can also be read.
  if (actual >= 0 && actual != static_cast<int>(kind)) return false;
  return ReadComponents(L, index, static_cast<int>(kind), out);
}

void PushValue(lua_State* L, ValueKind kind, const float* components) {
  int k = static_cast<int>(kind);
  lua_createtable(L, 0, kFieldCount[k]);
  for (int i = 0; i < kFieldCount[k]; ++i) {
    lua_pushstring(L, kFields[k][i]);
    lua_pushnumber(L, components[i]);
    lua_rawset(L, -3);
  }
  // This metatable is what ValueKindOf later compares against; without it the table would count as
  // untagged.
  lua_rawgeti(L, LUA_REGISTRYINDEX, StateCore::From(L)->valueMeta[k]);
  lua_setmetatable(L, -2);
}

void PushObject(lua_State* L, const Ref<engine::Object>& object) {
  // An object that is no longer alive reaches Lua as nil.
  if (!object.alive()) {
    lua_pushnil(L);
    return;
  }
  StateCore* core = StateCore::From(L);
  engine::Object* o = object.raw();
  ClassInfo* cls = core->registry->ClassOf(*o);
  lua_checkstack(L, 5);
  if (PushCached(L, core, o, cls)) return;
  auto* b = new (lua_newuserdata(L, sizeof(Box))) Box();
  // The fields must be set before FinishBox, which takes the metatable from cls and the cache key
  // from identity. ptr may differ from identity, as fromObject can adjust the address.
  b->cls = cls;
  b->ptr = cls->fromObject(o);
  b->identity = o;
  b->object = object;
  FinishBox(L, core, b);
}

void PushShared(lua_State* L, const Variant& object) {
  const Variant::SharedBox* sb = object.sharedBox();
  if (!sb || !sb->ptr) {
    lua_pushnil(L);
    return;
  }
  StateCore* core = StateCore::From(L);
  Registry& reg = *core->registry;
  ClassInfo* cls = reg.Find(*sb->type);
  void* ptr = sb->ptr.get();
  if (sb->poly) {
    const std::type_info& dynamic = typeid(*sb->poly);
    // Prefers the object's real type: a Derived stored as a Base appears in Lua as Derived if that
    // class is registered and can convert the pointer. Otherwise the stored type stands.
    if (dynamic != *sb->type)
      if (ClassInfo* d = reg.Find(dynamic); d && d->fromShared)
        if (void* q = d->fromShared(sb->poly)) {
          cls = d;
          ptr = q;
        }
  }
  // Types that are not registered, or are registered as engine objects, get the generic shared
  // class.
  if (!cls || cls->engineObject) cls = &reg.SharedClass();
  // The cast to void gives the address of the complete object, so one object held through
  // different base pointers has a single identity and cache entry.
  const void* identity = sb->poly ? dynamic_cast<const void*>(sb->poly) : ptr;
  lua_checkstack(L, 5);
  if (PushCached(L, core, identity, cls)) return;
  auto* b = new (lua_newuserdata(L, sizeof(Box))) Box();
  b->cls = cls;
  b->ptr = ptr;
  b->identity = identity;
  // The Box keeps the Variant itself, from which ToInstance and ToSharedObject take the owner they
  // hand out.
  b->value = object;
  b->poly = sb->poly;
  FinishBox(L, core, b);
}

bool ToObjectRef(lua_State* L, int index, Ref<engine::Object>* out) {
  Box* b = ToBox(L, index);
  // Shared objects are refused too; out is left untouched on false.
  if (!b || !b->IsEngine()) return false;
  *out = b->object;
  return true;
}

void* ToInstance(lua_State* L, int index, const std::type_info& want, std::shared_ptr<void>* owner) {
  Box* b = ToBox(L, index);
  if (!b || b->IsEngine()) return nullptr;
  auto* sb = b->value.sharedBox();
  void* p = nullptr;
  // Tries the class shown to Lua, then the type the value was stored as, then the registered
  // bases. The second matters when the Box carries the generic class or a more derived one.
  if (*b->cls->typeInfo == want) p = b->ptr;
  else if (*sb->type == want) p = sb->ptr.get();
  else p = UpcastTo(b->cls, b->ptr, want);
  // The aliasing constructor shares ownership with the stored pointer but points at p, so an
  // adjusted base pointer still keeps the whole object alive.
  if (p && owner) *owner = std::shared_ptr<void>(sb->ptr, p);
  return p;
}

engine::SharedObject* ToSharedObject(lua_State* L, int index, std::shared_ptr<void>* owner) {
  Box* b = ToBox(L, index);
  if (!b || b->IsEngine() || !b->poly) return nullptr;
  // The owner is the pointer as stored, whose address may differ from the SharedObject returned.
  if (owner) *owner = b->value.sharedBox()->ptr;
  return b->poly;
}

std::shared_ptr<LuaFunction> ToFunction(lua_State* L, int index) {
  // Only real functions count; a table made callable through __call gives null.
  if (lua_type(L, index) != LUA_TFUNCTION) return nullptr;
  return HandleAccess::Get<LuaFunction>(L, index);
}

std::shared_ptr<LuaTable> ToTable(lua_State* L, int index) {
  // Vector and color tables are accepted here as ordinary tables, whereas ToVariant turns them
  // into values.
  if (lua_type(L, index) != LUA_TTABLE) return nullptr;
  return HandleAccess::Get<LuaTable>(L, index);
}

void PushHandle(lua_State* L, const LuaHandle* handle) {
  if (!handle || handle->IsNull()) {
    lua_pushnil(L);
    return;
  }
  // A handle is just a number in its own state's registry; in another state the same number could
  // name something else.
  if (HandleAccess::Core(*handle).get() != StateCore::From(L))
    throw engine::InvalidOperationException("a Lua handle cannot cross to another Lua state");
  lua_rawgeti(L, LUA_REGISTRYINDEX, HandleAccess::Ref(*handle));
}

void PushFunction(lua_State* L, const LuaFunction* handle) { PushHandle(L, handle); }
void PushTable(lua_State* L, const LuaTable* handle) { PushHandle(L, handle); }

Variant ToVariant(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TBOOLEAN: return Variant(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER: return Variant(static_cast<double>(lua_tonumber(L, index)));
    case LUA_TSTRING: {
      size_t len = 0;
      const char* s = lua_tolstring(L, index, &len);
      return Variant(std::string(s, len));
    }
    case LUA_TTABLE: {
      int kind = ValueKindOf(L, index);
      // A tagged table whose fields no longer read as numbers fails here and becomes a LuaTable
      // handle instead.
      float c[4] = {0, 0, 0, 1};
      if (kind >= 0 && ReadComponents(L, index, kind, c)) return ValueVariant(kind, c);
      return Variant(HandleAccess::Get<LuaTable>(L, index));
    }
    case LUA_TFUNCTION: return Variant(HandleAccess::Get<LuaFunction>(L, index));
    case LUA_TUSERDATA: {
      Box* b = ToBox(L, index);
      // Userdata that holds no Box becomes a null Variant.
      if (!b) return Variant();
      if (b->IsEngine()) return Variant(b->object);
      return b->value;
    }
    // Nil, a missing value, light userdata and threads all become a null Variant.
    default: return Variant();
  }
}

void PushVariant(lua_State* L, const Variant& value) { PushVariantAt(L, value, 0); }

VariantMap ToVariantMap(lua_State* L, int index) {
  VariantMap out;
  int t = lua_type(L, index);
  // Nil or a missing argument counts as an empty map; other types that are not tables throw.
  if (t == LUA_TNIL || t == LUA_TNONE) return out;
  if (t != LUA_TTABLE) ThrowArgumentError(L, index, "table");
  // Made absolute before the key and value pushes of the traversal move the top.
  index = AbsIndex(L, index);
  lua_checkstack(L, 3);
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    // the key as a Variant first: lua_tolstring would turn a number key into a string in place
    std::string key = ToVariant(L, -2).ToString();
    // Entries follow the order of lua_next, which Lua does not specify. Nothing merges keys whose
    // texts agree, and a nested plain table stays a LuaTable handle.
    out.emplace_back(std::move(key), ToVariant(L, -1));
    // Removes the value but leaves the key, which the next lua_next call needs to go on.
    lua_pop(L, 1);
  }
  return out;
}

}  // namespace engine::lua::detail
