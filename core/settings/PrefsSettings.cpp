#include "core/settings/PrefsSettings.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Framework {

bool PrefsSettings::isShowBlood(int32_t roleId) {
  const auto results = OmbrelScript::Util::CallMethod("PrefsSettings", "isShowBlood", {engine::Variant(roleId)});
  if (results.empty() || results[0].kind() == engine::Variant::Kind::Null) return false;
  if (results[0].kind() != engine::Variant::Kind::Bool)
    throw engine::InvalidCastException(std::string("PrefsSettings.isShowBlood gave no bool but ") +
                                       engine::Variant::KindName(results[0].kind()));
  return results[0].as<bool>();
}

int32_t PrefsSettings::GetControlState(int32_t roleId) {
  const auto results = OmbrelScript::Util::CallMethod("PrefsSettings", "GetControlState", {engine::Variant(roleId)});
  if (results.empty()) return 0;
  return OmbrelScript::Util::LuaInt(results[0]);
}

}  // namespace OmbrelClient::Framework
