#pragma once
// UnscaledAnimation: keeps an animator running on unscaled time, so that a
// window's animation plays on while the game's time scale is 0 (a paused
// battle). Every frame, while an animator is set, its update mode is put back
// to UnscaledTime; the animator then advances in the same frame's animator
// pass. Nothing happens while no animator is set or after it was destroyed.
// Main thread only.
#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"

namespace OmbrelClient::Framework {

class UnscaledAnimation : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;

  void SetAnimator(engine::Ref<engine::Animator> value) { animator = std::move(value); }

  void Update() override;
};

}  // namespace OmbrelClient::Framework
