/*
 * Switches a unit's renderer and its shader in answer to the unit's messages. Awake stores the
 * shader and the owning unit that the handlers rely on, so it has to run before onLeaveGrass can
 * restore anything.
 */
#include "units/UnitRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

engine::Ref<engine::Renderer> UnitRenderer::Renderer() const {
  engine::GameObject* go = gameObject();
  return go ? go->GetComponent<engine::Renderer>() : engine::Ref<engine::Renderer>();
}

// Once the unit is gone this is false, and onAtk and onLostSight then act as for any other unit.
bool UnitRenderer::IsPlayer() const {
  const engine::Ref<Entity> unit = _unit.lock();
  return unit && unit->isPlayer();
}

void UnitRenderer::Awake() {
  MobaMono::Awake();
  if (auto r = Renderer())
    if (auto m = r->sharedMaterial()) _initShader = m->shader();
  if (engine::GameObject* go = gameObject()) _unit = go->GetComponentInParent<Entity>();
}

void UnitRenderer::onEnterGrass() {
  if (auto r = Renderer())
    if (auto m = r->material()) {
      m->set_shader(IN_GRASS_SHADER);
      m->SetFloat("amt", 0.5f);
    }
  _inGrass = true;
}

void UnitRenderer::onLeaveGrass() {
  if (auto r = Renderer()) {
    // Leaving grass also shows a renderer that was hidden meanwhile.
    if (!r->enabled) r->enabled = true;
    if (auto m = r->material()) m->set_shader(_initShader);
  }
  _inGrass = false;
}

void UnitRenderer::onBecomeInvisible() {
  // There is no player check here, so the local hero is hidden too, unlike in onLostSight.
  if (auto r = Renderer()) r->enabled = false;
}

void UnitRenderer::onBecomeVisible() {
  if (auto r = Renderer()) r->enabled = true;
}

void UnitRenderer::onAtk() {
  if (IsPlayer()) return;
  if (auto r = Renderer()) r->enabled = true;
}

void UnitRenderer::onLostSight() {
  if (IsPlayer()) return;
  if (auto r = Renderer()) r->enabled = false;
}

}  // namespace OmbrelClient::Character
