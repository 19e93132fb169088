#include "lua_host/Registration.h"

#include "engine/base/TypeRegistry.h"
#include "lua_host/LuaBehaviour.h"
#include "lua_host/LuaManager.h"
#include "lua_host/LuaTimerManager.h"
#include "lua_host/TimerManager.h"

namespace OmbrelScript {

// Registers the Lua host's component types.
void RegisterLuaHostTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Class<LuaManager, OmbrelClient::Framework::Manager>("OmbrelScript.LuaManager");
  // OnClick is the UI toolkit's click message to the object's components.
  TypeRegistry::Class<LuaBehaviour, OmbrelClient::Framework::Base>("OmbrelScript.LuaBehaviour")
      .Field("luaModelName", &LuaBehaviour::luaModelName)
      .Message("OnClick", &LuaBehaviour::OnClick);
  TypeRegistry::Class<LuaTimerManager, OmbrelClient::Framework::Manager>("OmbrelScript.LuaTimerManager");
  // Run is the repeating timed call of StartTimer.
  TypeRegistry::Class<TimerManager, OmbrelClient::Framework::Manager>("OmbrelScript.TimerManager")
      .Message("Run", &TimerManager::Run);
}

}  // namespace OmbrelScript
