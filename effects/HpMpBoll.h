#pragma once
// HpMpBoll: a health (HpMp 1) or energy ball lying in the battle scene. Every
// frame it looks for the player's hero (MapManager::GetPlayer) and measures
// its distance to the hero's position raised by half the hero's height,
// before moving. Within 6.1 it starts flying and announces itself
// (Battle_Action_AttractHpMp with its scene object); while flying it gains 5
// units per second of speed each second and moves toward that point; at the
// first frame within 1.1 every hero of the player's side gets
// "buff_HpBall_Reply" (health) or "buff_SpBall_Reply" (energy) at level 1,
// cast by that hero (the factory refuses dead ones), and the ball's object
// is destroyed. Without a player hero it rests. Placed on the ball
// templates; main thread only.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace OmbrelClient::Character {

class Entity;

class HpMpBoll : public engine::Behaviour {
 public:
  static constexpr float kAttractDistance = 6.1f;
  static constexpr float kPickDistance = 1.1f;
  static constexpr float kAcceleration = 5;

  int32_t HpMp = 0;  // 1 health, any other value energy
  engine::Ref<Entity> hero;
  bool IsMove = false;
  float movespeed = 1;

  void Start() override;
  void Update() override;
};

}  // namespace OmbrelClient::Character
