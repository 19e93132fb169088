/*
 * Describes the rendering components to the type registry: a name, a base class and the members
 * that can be set by name. Template files refer to these strings, so renaming one breaks the files
 * that use it.
 */
#include "engine/render/RenderTypes.h"

#include "engine/base/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void RegisterRenderTypes() {
  // Registered on the base, which the renderer types below name as theirs; ParticleSystem names
  // Component instead.
  TypeRegistry::Class<Renderer, Component>("engine.Renderer").Field("enabled", &Renderer::enabled);
  TypeRegistry::Class<SpriteRenderer, Renderer>("engine.SpriteRenderer").Field("color", &SpriteRenderer::color);
  TypeRegistry::Class<SkinnedMeshRenderer, Renderer>("engine.SkinnedMeshRenderer");
  TypeRegistry::Class<MeshRenderer, Renderer>("engine.MeshRenderer");
  // positionCount goes through its getter and setter rather than a member pointer. The incoming
  // number is read as a double and cut toward zero, so 3.9 sets 3.
  TypeRegistry::Class<LineRenderer, Renderer>("engine.LineRenderer")
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Property(
          "positionCount", [](const LineRenderer& l) { return Variant(l.positionCount()); },
          [](LineRenderer& l, const Variant& v) { l.set_positionCount(static_cast<int>(v.ToDouble())); });
  TypeRegistry::Class<ParticleSystem, Component>("engine.ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("playbackSpeed", &ParticleSystem::playbackSpeed)
      .Field("emissionRate", &ParticleSystem::emissionRate);
}

}  // namespace engine
