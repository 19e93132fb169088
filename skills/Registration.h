#pragma once
// The skill folder's registration, called once at start-up by the client's
// registration list (registration/ClientRegistration.h), main thread: the skill
// components with the engine's type registry.
namespace OmbrelClient {

void RegisterSkillsTypes();

}  // namespace OmbrelClient
