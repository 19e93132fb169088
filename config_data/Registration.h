#pragma once
// The configuration folder's registration, called once at start-up by the
// client's registration list (registration/ClientRegistration.h), main
// thread: the configuration records with the engine's type registry, so that
// dumps and serialised forms see their fields.
namespace OmbrelClient::Core::Model {

void RegisterConfigDataTypes();

}  // namespace OmbrelClient::Core::Model
