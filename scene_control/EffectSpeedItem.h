#pragma once
// EffectSpeedItem: one speed part of an effect template. When its object
// wakes it takes the object's particle system (the two particle kinds) or
// animator (the animator kind); SetSpeed then sets the system's playback
// speed or constant emission rate, and the animator's speed, to the factor.
// A part without the component its kind needs does nothing. Called through
// EffectSpeedWrapper by effect code, main thread only; nothing fails.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace OmbrelTools {

enum class EffectSpeedType : int32_t { Particle_playbackSpeed = 0, Particle_emissionRate = 1, Animator_speed = 2 };

class EffectSpeedItem : public engine::Behaviour {
 public:
  EffectSpeedType speedType = EffectSpeedType::Particle_playbackSpeed;
  engine::Ref<engine::ParticleSystem> item;
  engine::Ref<engine::Animator> animator;

  void Awake() override;
  void SetSpeed(float speed);
};

}  // namespace OmbrelTools
