#pragma once
// The effects folder's registration, called once at start-up by the client's
// registration list (registration/ClientRegistration.h), main thread: the
// makers of the unit components of buffs and high effects
// (UnitComponentCreators) and of the factory's buff actions.
namespace OmbrelClient::Character {

void RegisterEffectsTypes();

}  // namespace OmbrelClient::Character
