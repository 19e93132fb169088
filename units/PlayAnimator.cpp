/*
 * Plays a randomly picked state on waking and on each later spawn.
 */
#include "units/PlayAnimator.h"

#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"

void PlayAnimator::Awake() {
  curAnimator = gameObject()->GetComponentInChildren<engine::Animator>(true);
  PlayRandom();
}

void PlayAnimator::OnSpawned() { PlayRandom(); }

void PlayAnimator::PlayRandom() {
  if (!curAnimator || animations.empty()) return;
  // The upper bound is excluded: three names give 0, 1 or 2.
  const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(animations.size()));
  curAnimator->Play(animations[pick]);
}
