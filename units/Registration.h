#pragma once
// The unit folder's registration, called once at start-up by the client's
// registration list (registration/ClientRegistration.h), main thread: the unit
// classes the engine creates by name or clones from templates, with their
// fields; and the unit classes Lua sees (units/LuaBindings.cpp).
namespace engine::lua {
class Registry;
}

namespace OmbrelClient::Character {

void RegisterUnitsTypes();
void RegisterUnitsLuaTypes(engine::lua::Registry& r);

}  // namespace OmbrelClient::Character
