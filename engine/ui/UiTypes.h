#pragma once
// Registers the widget toolkit's component types, their template fields and
// the event messages they answer, with the type registry (engine start-up,
// main thread; idempotent through the engine's registration).
namespace engine {

void RegisterUiTypes();

}  // namespace engine
