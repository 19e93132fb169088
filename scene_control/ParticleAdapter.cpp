/*
 * Switches the listed renderers on or off, skipping missing ones.
 */
#include "scene_control/ParticleAdapter.h"

#include "engine/render/Renderer.h"

void ParticleAdapter::ShowRenders(bool show) {
  for (const auto& r : rd)
    if (r) r->enabled = show;
}
