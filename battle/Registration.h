#pragma once
// The battle folder's registration, called once at start-up by the client's
// registration list (registration/ClientRegistration.h), main thread: the
// battle records with the engine's type registry.
namespace OmbrelClient::Battle {

void RegisterBattleTypes();

}  // namespace OmbrelClient::Battle
