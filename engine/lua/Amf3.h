#pragma once

// AMF3 codec for Lua 5.1: the module "amf3".
//
// amf3.encode(value) -> string
//   Encodes one Lua value as AMF3 bytes.
//   - nil -> null; true/false -> true/false.
//   - number: an integral value in -2^28 .. 2^28-1 -> integer (U29); anything
//     else (fractions, larger magnitudes, -0, inf, nan) -> double.
//   - string -> string; a repeated non-empty string (value, key or member
//     name) is sent as a string reference.
//   - table (contents read raw; metatables other than the byte-array one are
//     ignored):
//       * byte array (made by amf3.bytearray) -> byte array;
//       * keys exactly 1..n (n >= 1), or empty -> dense array;
//       * dense part 1..n plus other keys -> array with an associative part;
//       * no dense part (t[1] == nil) -> anonymous dynamic object.
//     Keys outside the dense part must be strings or numbers; numbers are
//     written as their decimal text (as tostring gives it). The empty string
//     cannot be a key (it ends a member list in the format).
//     A table met again in the same message is sent as an object reference,
//     so shared tables and cycles are kept.
//   A reference to a table carries the marker the table was first sent with.
//   Errors: "amf3.encode: cannot encode <type>" for functions, userdata and
//   threads; "amf3.encode: cannot encode <type> key" for other key types;
//   "amf3.encode: empty string key"; "amf3.encode: byte array data is not a
//   string"; "amf3.encode: string too long" (and "byte array too long") past
//   2^28 - 1 bytes; "amf3.encode: nesting too deep" past kAmf3MaxDepth nested
//   tables.
//
// amf3.decode(bytes [, pos]) -> value, nextPos
//   Decodes one value starting at the 1-based position pos (default 1) and
//   returns it with the position just after it.
//   - undefined and null -> nil; integer and double -> number.
//   - string -> string; XML (0x07, 0x0B) -> string; date -> number (ms).
//   - array -> table: dense part at 1..n, associative part as string keys.
//   - object -> table: sealed and dynamic members as fields; the class name
//     is dropped. Externalizable objects are rejected.
//   - byte array -> the same representation amf3.bytearray makes.
//   - int, uint and double vectors -> dense table of numbers; object vector
//     -> dense table of values; dictionary -> table of key -> value (nil and
//     NaN keys are rejected).
//   - String, object and traits references resolve to the same Lua value
//     (a reference to a table gives the very same table).
//   Malformed input raises a Lua error "amf3.decode: <what> at byte N", N the
//   1-based position of the item at fault: "unexpected end of data",
//   "<string length|array count|...> C exceeds the remaining data",
//   "bad <string|object|traits> reference R", "unknown marker 0xNN",
//   "unsupported externalizable object", "nesting too deep" (past
//   kAmf3MaxDepth nested containers), "nil dictionary key", "NaN dictionary
//   key". Lengths and counts are checked against the remaining input before
//   anything is allocated. A non-string input or a pos outside 1 .. #bytes + 1
//   is an "amf3.decode: " error too. Bytes after the value are left unread.
//
// amf3.bytearray(str) -> byte array
//   A table { data = str } with the module's byte-array metatable; it
//   encodes as an AMF3 byte array, and decoded byte arrays look the same.
//
// amf3.isbytearray(value) -> boolean
//   True when value is a table carrying the byte-array metatable.

struct lua_State;

// Registers the module table "amf3" (global "amf3" and package.loaded["amf3"])
// and leaves it on the stack.
extern "C" int luaopen_amf3(lua_State* L);

namespace engine::lua {

// Deepest nesting of tables (encode) or containers (decode) accepted.
inline constexpr int kAmf3MaxDepth = 200;

}  // namespace engine::lua
