#pragma once
// The kinds of animation a unit is asked for (AnimController::PlayAnim).
#include <cstdint>

enum class AnimationType : int32_t {
  None = 0,
  Breath = 1,
  Move = 2,
  Damage = 3,
  Death = 4,
  HitStun = 5,
  ComboAttack = 6,
  Conjure = 7,
  StandUp = 8,
  Victory = 9,
  Failure = 10,
  StopAction = 11,
  BackHome = 12,
  Sleep = 13,
  Roar = 14,
  Defense = 15,
  Hit = 16,
  Show = 17,
};
