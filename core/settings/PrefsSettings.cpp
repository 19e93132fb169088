/*
 * Forwards each question to the Lua function of the same name and converts its first result.
 */
#include "core/settings/PrefsSettings.h"

#include <string>

#include "lua_host/Util.h"

namespace OmbrelClient::Framework {

bool PrefsSettings::isShowBlood(int32_t roleId) {
  const auto results = OmbrelScript::Util::CallMethod("PrefsSettings", "isShowBlood", {engine::Variant(roleId)});
  // Must come before results[0], which does not exist when the call yields nothing.
  if (results.empty()) return false;
  return OmbrelScript::Util::LuaBool(results[0]);
}

int32_t PrefsSettings::GetControlState(int32_t roleId) {
  const auto results = OmbrelScript::Util::CallMethod("PrefsSettings", "GetControlState", {engine::Variant(roleId)});
  // An empty list would make results[0] invalid.
  if (results.empty()) return 0;
  return OmbrelScript::Util::LuaInt(results[0]);
}

}  // namespace OmbrelClient::Framework
