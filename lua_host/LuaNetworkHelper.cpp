/*
 * Calls the named function with a copy of the shared argument list, or with an empty list when the
 * pointer is null.
 */
#include "lua_host/LuaNetworkHelper.h"

#include "lua_host/Util.h"

namespace OmbrelClient::Framework {

void LuaNetworkHelper::SendRequest(const std::string& funcName,
                                   const std::shared_ptr<const std::vector<engine::Variant>>& args) {
  OmbrelScript::Util::CallMethod("NetworkHelper", funcName, args ? *args : std::vector<engine::Variant>());
}

}  // namespace OmbrelClient::Framework
