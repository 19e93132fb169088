#pragma once
// Parameter record of a damage message: the attacking unit and the damage.
#include "engine/base/Ref.h"

namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::Message {

class DamageParam {
 public:
  engine::Ref<Character::Entity> attacker;
  float damage = 0.0f;
};

}  // namespace OmbrelClient::Message
