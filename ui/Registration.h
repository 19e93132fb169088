#pragma once
// The window folder's registration, called once at start-up by the client's
// registration list (registration/ClientRegistration.h), main thread: the window
// layer's components with the engine's type registry.
namespace OmbrelClient::Framework {

void RegisterUiTypes();

}  // namespace OmbrelClient::Framework
