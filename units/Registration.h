#pragma once
// The unit folder's registration, called once at start-up by the client's
// registration list (registration/ClientRegistration.h), main thread: the unit
// classes the engine creates by name or clones from templates, with their
// fields. Lua sees no unit class yet.
namespace OmbrelClient::Character {

void RegisterUnitsTypes();

}  // namespace OmbrelClient::Character
