#include "lua_api/Registration.h"

#include "engine/base/TypeRegistry.h"
#include "lua_api/LuaPanel.h"

namespace OmbrelClient::Framework {

// Registers the Lua game interface's component types.
void RegisterLuaApiTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Class<LuaPanel, engine::Behaviour>("OmbrelScript.LuaPanel");
  TypeRegistry::Class<LuaPanelManager, engine::Behaviour>("OmbrelScript.LuaPanelManager");
}

}  // namespace OmbrelClient::Framework
