#pragma once
// Registers the rendering component types (renderers, line renderers,
// particle systems) with their fields; the engine calls it once at start-up.
namespace engine {

void RegisterRenderTypes();

}  // namespace engine
