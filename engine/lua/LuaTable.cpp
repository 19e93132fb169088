/*
 * Reads, writes and copies out Lua tables through the raw C API. Apart from ToMap, which builds on
 * Entries, the methods push the handle's table with PushSelf, work relative to that slot and leave
 * the stack at its former height, by a pop or through a StackRestore set one below the table.
 * Values cross between the two sides through PushVariant and ToVariant.
 */
#include "engine/lua/LuaTable.h"

#include <cmath>

#include "engine/lua/LuaFunction.h"
#include "engine/lua/StateCore.h"

namespace engine::lua {

namespace {

// Pushes a key; false for keys that Lua tables cannot hold (nil, NaN).
bool PushKey(lua_State* L, const Variant& key) {
  if (key.isNull()) return false;
  // Lua raises its own error when a raw write uses NaN or nil as the key. Refusing both here lets
  // Set throw a C++ exception and Get return Null instead.
  if (key.isNumber() && std::isnan(key.ToDouble())) return false;
  detail::PushVariant(L, key);
  return true;
}

}  // namespace

int LuaTable::Length() const {
  lua_State* L = PushSelf("LuaTable.Length");
  int n = static_cast<int>(lua_objlen(L, -1));
  lua_pop(L, 1);
  return n;
}

Variant LuaTable::Get(int index) const {
  lua_State* L = PushSelf("LuaTable.Get");
  detail::StackRestore restore{L, lua_gettop(L) - 1};
  lua_rawgeti(L, -1, index);
  return detail::ToVariant(L, -1);
}

Variant LuaTable::Get(std::string_view key) const {
  lua_State* L = PushSelf("LuaTable.Get");
  detail::StackRestore restore{L, lua_gettop(L) - 1};
  lua_pushlstring(L, key.data(), key.size());
  lua_rawget(L, -2);
  return detail::ToVariant(L, -1);
}

Variant LuaTable::Get(const Variant& key) const {
  lua_State* L = PushSelf("LuaTable.Get");
  detail::StackRestore restore{L, lua_gettop(L) - 1};
  if (!PushKey(L, key)) return Variant();
  lua_rawget(L, -2);
  return detail::ToVariant(L, -1);
}

void LuaTable::Set(int index, const Variant& value) {
  lua_State* L = PushSelf("LuaTable.Set");
  detail::StackRestore restore{L, lua_gettop(L) - 1};
  detail::PushVariant(L, value);
  lua_rawseti(L, -2, index);
}

void LuaTable::Set(std::string_view key, const Variant& value) {
  lua_State* L = PushSelf("LuaTable.Set");
  detail::StackRestore restore{L, lua_gettop(L) - 1};
  lua_pushlstring(L, key.data(), key.size());
  detail::PushVariant(L, value);
  // The value is at -1 and the key at -2, so the table is at -3; lua_rawset pops the first two.
  lua_rawset(L, -3);
}

void LuaTable::Set(const Variant& key, const Variant& value) {
  lua_State* L = PushSelf("LuaTable.Set");
  detail::StackRestore restore{L, lua_gettop(L) - 1};
  if (!PushKey(L, key)) throw engine::ArgumentException("LuaTable.Set: a table key cannot be nil or NaN");
  detail::PushVariant(L, value);
  lua_rawset(L, -3);
}

std::vector<LuaTable::Entry> LuaTable::Entries() const {
  lua_State* L = PushSelf("LuaTable.Entries");
  int table = lua_gettop(L);
  detail::StackRestore restore{L, table - 1};
  std::vector<Entry> out;
  lua_pushnil(L);
  while (lua_next(L, table) != 0) {
    out.emplace_back(detail::ToVariant(L, -2), detail::ToVariant(L, -1));
    // Pops the value but keeps the key, which the next lua_next call needs to find its place.
    lua_pop(L, 1);
  }
  return out;
}

std::vector<Variant> LuaTable::Keys() const {
  lua_State* L = PushSelf("LuaTable.Keys");
  int table = lua_gettop(L);
  detail::StackRestore restore{L, table - 1};
  std::vector<Variant> out;
  lua_pushnil(L);
  while (lua_next(L, table) != 0) {
    out.push_back(detail::ToVariant(L, -2));
    lua_pop(L, 1);
  }
  return out;
}

VariantArray LuaTable::ToArray() const {
  lua_State* L = PushSelf("LuaTable.ToArray");
  int table = lua_gettop(L);
  detail::StackRestore restore{L, table - 1};
  int n = static_cast<int>(lua_objlen(L, table));
  VariantArray out;
  out.reserve(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) {
    lua_rawgeti(L, table, i);
    out.push_back(detail::ToVariant(L, -1));
    lua_pop(L, 1);
  }
  return out;
}

VariantMap LuaTable::ToMap() const {
  VariantMap out;
  // Different keys can share a text: the number 1 and the string "1" both become "1".
  for (auto& [k, v] : Entries()) out.emplace_back(k.ToString(), std::move(v));
  return out;
}

}  // namespace engine::lua
