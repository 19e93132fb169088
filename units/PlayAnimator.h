#pragma once
// PlayAnimator: a behaviour for decorative models. When its object wakes it
// takes the first animator on the object or below and plays one state of
// `animations` chosen uniformly at random (the engine's global generator);
// each time the object pool hands the object out again ("OnSpawned") it
// plays another random one. An empty list or a model without an animator
// plays nothing. Main thread only.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"

class PlayAnimator : public engine::Behaviour {
 public:
  std::vector<std::string> animations;  // animator state names, set on the template
  engine::Ref<engine::Animator> curAnimator;

  void Awake() override;
  void OnSpawned();

 private:
  void PlayRandom();
};
