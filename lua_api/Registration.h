#pragma once
// The Lua game interface folder's registration, called once at start-up by
// the client's registration list (registration/ClientRegistration.h), main thread:
// the Lua panel components with the engine's type registry, and the classes
// of the folder that Lua sees (LuaHelper).
namespace engine::lua {
class Registry;
}

namespace OmbrelClient::Framework {

void RegisterLuaApiTypes();
void RegisterLuaApiLuaTypes(engine::lua::Registry& r);

}  // namespace OmbrelClient::Framework
