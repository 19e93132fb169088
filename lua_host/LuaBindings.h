#pragma once
// The Lua host's classes as Lua sees them (Util, LuaManager, AppConst).
namespace engine::lua {
class Registry;
}

namespace OmbrelScript {

void RegisterLuaHostLuaTypes(engine::lua::Registry& r);

}  // namespace OmbrelScript
