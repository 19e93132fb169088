/*
 * Switches an effect between red and its kept colours through two lists matched by index, which
 * Awake fills and SetRenderType walks.
 */
#include "scene_control/SetParticleColors.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

void SetParticleColors::Awake() {
  Renderers = gameObject()->GetComponentsInChildren<engine::Renderer>(false);
  RendererColors.clear();
  for (auto& r : Renderers) {
    auto m = r ? r->material() : engine::Ref<engine::Material>();
    // A renderer without a material still gets an entry, so index i means the same renderer in
    // both lists.
    RendererColors.push_back(m ? m->GetColor("_TintColor") : engine::Color());
  }
}

void SetParticleColors::SetRenderType(ColorType ct) {
  // The type starts as normal, so asking for normal before any red writes nothing.
  if (ct == currentColorType) return;
  currentColorType = ct;
  for (size_t i = 0; i < Renderers.size(); ++i) {
    auto m = Renderers[i] ? Renderers[i]->material() : engine::Ref<engine::Material>();
    if (!m) continue;
    if (ct == ColorType::red) {
      m->SetColor("_TintColor", engine::Color(1, 0, 0, 1));
    } else if (ct == ColorType::normal && i < RendererColors.size()) {
      m->SetColor("_TintColor", RendererColors[i]);
    }
  }
}
