#pragma once
// The actions folder's registration, called once at start-up by the client's
// registration list (registration/ClientRegistration.h), main thread: the
// effect behaviours and the damage node's volume checkers with the engine's
// type registry, and the maker of the unit's effect list (UnitComponentCreators).
namespace OmbrelClient::Character {

void RegisterActionsTypes();

}  // namespace OmbrelClient::Character
