#pragma once
// The Lua game interface folder's registration, called once at start-up by
// the client's registration list (registration/ClientRegistration.h), main thread:
// the Lua panel components with the engine's type registry.
namespace OmbrelClient::Framework {

void RegisterLuaApiTypes();

}  // namespace OmbrelClient::Framework
