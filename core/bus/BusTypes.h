#pragma once
// Registers the buses', task runner's, behaviour bases' and server clock's
// component classes with the engine's type registry.
namespace OmbrelClient {
// Needs engine.Behaviour and OmbrelClient.Framework.Manager registered first.
void RegisterBusTypes();
}  // namespace OmbrelClient
