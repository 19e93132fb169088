#pragma once
// The Lua host folder's registration, called once at start-up by the
// client's registration list (registration/ClientRegistration.h), main thread:
// its component types (LuaManager, TimerManager) with the engine's type
// registry, and the classes Lua sees from it (Util, LuaManager, AppConst, the
// bus bridges and the scene classes the scripts use). A class path declared twice throws
// InvalidOperationException.
namespace engine::lua {
class Registry;
}

namespace OmbrelScript {

void RegisterLuaHostTypes();
void RegisterLuaHostLuaTypes(engine::lua::Registry& r);

}  // namespace OmbrelScript
