#pragma once
// The kinds of unit a skill, aura or search may touch, tested against tags.
#include <cstdint>

namespace OmbrelClient::Character {

enum class TargetTag : int32_t {
  None = 0,
  All = 1,
  Hero = 2,
  Monster = 3,
  Tower = 4,
  Home = 5,
  BuffItem = 6,
  Item = 7,
  HeroAndMonster = 8,
  Building = 9,
  Player = 10,
  BossAndMonster = 11,
  Boss = 12,
};

}  // namespace OmbrelClient::Character
