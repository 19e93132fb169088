/*
 * Forwards view opening and closing by name to the Lua module through Util::CallMethod.
 */
#include "lua_host/ErrorMessages.h"

#include "lua_host/Util.h"

namespace OmbrelClient::Framework {

void CViewHelper::OpenLuaView(const std::string& viewName, const std::vector<engine::Variant>& params) {
  // The name goes first: "Bag" with {1, 2} becomes OpenView("Bag", 1, 2).
  std::vector<engine::Variant> args{engine::Variant(viewName)};
  args.insert(args.end(), params.begin(), params.end());
  OmbrelScript::Util::CallMethod("ViewHelper", "OpenView", args);
}

void CViewHelper::CloseLuaView(const std::string& viewName) {
  OmbrelScript::Util::CallMethod("ViewHelper", "CloseView", {engine::Variant(viewName)});
}

}  // namespace OmbrelClient::Framework
