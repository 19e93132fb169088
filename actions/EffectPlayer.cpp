/*
 * Gathers the particle systems and line renderers below its object once, on waking, and turns Play
 * and Stop into notices that carry skillNodeId.
 */
#include "actions/EffectPlayer.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::Character {

void EffectPlayer::Awake() {
  if (collected) return;
  collected = true;
  auto* go = gameObject();
  if (!go) return;
  // Only an empty list is searched for, so entries put there before waking are kept.
  if (mparticleSystems.empty()) mparticleSystems = go->GetComponentsInChildren<engine::ParticleSystem>(true);
  if (mlineRender.empty()) mlineRender = go->GetComponentsInChildren<engine::LineRenderer>(true);
}

void EffectPlayer::Play() { OnPlayCallback.Invoke(skillNodeId); }

void EffectPlayer::Stop() { OnStopCallback.Invoke(skillNodeId); }

void EffectPlayer::AddEffect(const engine::Ref<engine::GameObject>& effect) {
  if (!effect || !gameObject()) return;
  effect->transform()->SetParent(transform(), true);
}

}  // namespace OmbrelClient::Character
