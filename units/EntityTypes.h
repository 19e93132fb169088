#pragma once
// Registers the unit classes with the engine's type registry.
namespace OmbrelClient::Character {
void RegisterEntityTypes();
}
