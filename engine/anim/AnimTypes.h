#pragma once
// Registers the animator and the legacy animation component with their
// fields; the engine calls it once at start-up.
namespace engine {

void RegisterAnimTypes();

}  // namespace engine
