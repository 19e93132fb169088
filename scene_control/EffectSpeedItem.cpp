/*
 * Awake fetches the one component that the speed kind calls for, and SetSpeed writes to whichever
 * was found.
 */
#include "scene_control/EffectSpeedItem.h"

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace OmbrelTools {

void EffectSpeedItem::Awake() {
  if (speedType == EffectSpeedType::Animator_speed)
    animator = gameObject()->GetComponent<engine::Animator>();
  else
    item = gameObject()->GetComponent<engine::ParticleSystem>();
}

// The value replaces the old one and is not multiplied in: 2 set twice stays 2.
void EffectSpeedItem::SetSpeed(float speed) {
  if (item) {
    if (speedType == EffectSpeedType::Particle_emissionRate)
      item->emissionRate = speed;
    else if (speedType == EffectSpeedType::Particle_playbackSpeed)
      item->playbackSpeed = speed;
  }
  if (animator) animator->speed = speed;
}

}  // namespace OmbrelTools
