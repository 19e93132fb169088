#pragma once
// LuaTable: a handle to a Lua table (see LuaHandle). Reads and writes are raw
// (metatables are not consulted), so they never run Lua code. Values come back
// as ToVariant gives them: numbers as double, nested tables and functions as
// handles.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Variant.h"
#include "engine/lua/LuaHandle.h"

namespace engine::lua {

class LuaTable : public LuaHandle {
 public:
  using Entry = std::pair<Variant, Variant>;

  // The length operator (#t).
  int Length() const;
  Variant Get(int index) const;
  Variant Get(std::string_view key) const;
  Variant Get(const char* key) const { return Get(std::string_view(key)); }
  // Any key (number, text, bool, handle, object); Null reads nil.
  Variant Get(const Variant& key) const;
  void Set(int index, const Variant& value);
  void Set(std::string_view key, const Variant& value);
  void Set(const char* key, const Variant& value) { Set(std::string_view(key), value); }
  void Set(const Variant& key, const Variant& value);  // a Null key throws ArgumentException

  // Every entry, in the order lua_next gives them.
  std::vector<Entry> Entries() const;
  std::vector<Variant> Keys() const;
  // t[1] .. t[#t].
  VariantArray ToArray() const;
  // The entries as a map from the key's text (numbers in the general format,
  // "True"/"False") to the value; lua_next order.
  VariantMap ToMap() const;

 private:
  friend struct detail::HandleAccess;
  using LuaHandle::LuaHandle;
};

}  // namespace engine::lua
