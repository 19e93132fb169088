#include "lua_host/LuaDataManager.h"

#include "core/text/StringUtils.h"
#include "lua_host/LuaCallResult.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Framework {

namespace {
engine::Variant Text(Utils::NullableText text) {
  return text.isNull() ? engine::Variant() : engine::Variant(text.str());
}
}  // namespace

std::shared_ptr<engine::VariantMap> LuaDataManager::GetDataById(Utils::NullableText table, Utils::NullableText unikey) {
  if (!Utils::StringUtils::CheckValid(unikey)) return nullptr;
  return LuaCallResult::HashTable(OmbrelScript::Util::CallMethod("DataManager", "GetItem", {Text(table), Text(unikey)}));
}

std::shared_ptr<std::vector<engine::Variant>> LuaDataManager::GetDicByType(Utils::NullableText table) {
  if (!Utils::StringUtils::CheckValid(table)) return nullptr;
  return LuaCallResult::KeyList(OmbrelScript::Util::CallMethod("DataManager", "GetTable", {Text(table)}));
}

}  // namespace OmbrelClient::Framework
