#include "lua_host/LuaCallResult.h"

#include "engine/base/Exceptions.h"
#include "engine/lua/LuaTable.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Framework {

using engine::lua::LuaTable;

std::shared_ptr<LuaTable> LuaCallResult::Table(const Results& results) {
  if (results.empty() || !results[0].is<std::shared_ptr<LuaTable>>()) return nullptr;
  return results[0].as<std::shared_ptr<LuaTable>>();
}

std::shared_ptr<engine::VariantMap> LuaCallResult::HashTable(const Results& results) {
  auto table = Table(results);
  if (!table) return nullptr;
  return std::make_shared<engine::VariantMap>(table->ToMap());
}

std::shared_ptr<std::vector<engine::Variant>> LuaCallResult::KeyList(const Results& results) {
  auto table = Table(results);
  if (!table) return nullptr;
  return std::make_shared<std::vector<engine::Variant>>(table->Keys());
}

bool LuaCallResult::Flag(const Results& results) {
  return !results.empty() && OmbrelScript::Util::LuaBool(results[0]);
}

bool LuaCallResult::StrictFlag(const Results& results) {
  if (results.empty()) return false;
  if (!results[0].is<bool>())
    throw engine::ArgumentException("a Lua flag result must be a boolean, not " + results[0].ToString());
  return results[0].as<bool>();
}

float LuaCallResult::Float(const Results& results) {
  if (results.empty()) return 1;
  return results[0].isNull() ? 0.0f : OmbrelScript::Util::LuaFloat(results[0]);
}

int32_t LuaCallResult::Integer(const Results& results) {
  return results.empty() ? 1 : OmbrelScript::Util::LuaInt(results[0]);
}

}  // namespace OmbrelClient::Framework
