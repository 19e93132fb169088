#pragma once
// ITargetingSystem: what the AI manager runs of a unit's targeting system:
// start, stop, destroy, and one AI tick with the units the radar detected.
#include <vector>

#include "engine/base/Ref.h"

namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::AI {

class ITargetingSystem {
 public:
  virtual ~ITargetingSystem() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual void Destroy() = 0;
  virtual void Update(const std::vector<engine::Ref<Character::Entity>>& targets) = 0;
};

}  // namespace OmbrelClient::AI
