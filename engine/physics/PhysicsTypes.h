#pragma once
// Registers the physics component types (colliders, character controller,
// rigid body) with their fields; the engine calls it once at start-up.
namespace engine {

void RegisterPhysicsTypes();

}  // namespace engine
