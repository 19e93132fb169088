#pragma once
// The window folder's registration, called once at start-up by the client's
// registration list (registration/ClientRegistration.h), main thread: the window
// layer's components and native window classes with the engine's type
// registry, and the classes Lua sees (ui/LuaBindings.cpp).
namespace engine::lua {
class Registry;
}

namespace OmbrelClient::Framework {

void RegisterUiTypes();
void RegisterUiLuaTypes(engine::lua::Registry& r);

}  // namespace OmbrelClient::Framework
