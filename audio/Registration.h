#pragma once
// The audio folder's registration, called once at start-up by the client's
// registration list (registration/ClientRegistration.h), main thread: the audio
// manager with the engine's type registry.
namespace OmbrelClient::Framework {

void RegisterAudioTypes();

}  // namespace OmbrelClient::Framework
