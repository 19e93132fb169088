#pragma once
// The moments of a unit's life for which its effect text lists effects.
#include <cstdint>

enum class EffectTriggerType : int32_t {
  None = 0,
  Birth = 1,
  Death = 2,
  Cast = 3,
  Hit = 4,
  HeroUI = 5,
  ReBirth = 6,
  Body = 7,
};
