#pragma once
// Registration of the client's types with the engine's type registry (the
// scene and template files and Instantiate find components by these names).
namespace OmbrelClient {

// The core folder's types.
void RegisterCoreTypes();
// Every client folder's types; idempotent. The host calls it before the first scene.
void RegisterClientTypes();

}  // namespace OmbrelClient
