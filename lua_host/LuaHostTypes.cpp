#include "lua_host/Registration.h"

#include "engine/base/TypeRegistry.h"
#include "lua_host/LuaManager.h"
#include "lua_host/TimerManager.h"

namespace OmbrelScript {

// Registers the Lua host's component types.
void RegisterLuaHostTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Class<LuaManager, OmbrelClient::Framework::Manager>("OmbrelScript.LuaManager");
  TypeRegistry::Class<TimerManager, OmbrelClient::Framework::Manager>("OmbrelScript.TimerManager");
}

}  // namespace OmbrelScript
