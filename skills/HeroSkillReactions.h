#pragma once
// The two reactions that the hero skill actions share, and the caster hold of
// the dash and the blink. The hit reaction of a key on a target list adds a
// hit-phase action of that key (held by the action), then the key's hit-phase
// high effects and buffs on those targets; the end reaction adds an end-phase
// action of the key (none while the action is being torn down: nothing would
// hold it). Main thread only.
#include <optional>

#include "actions/BaseSkillAction.h"
#include "engine/base/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::Skills {

void HitReaction(Character::BaseSkillAction& self, const SkillDataKey& key, const Character::EntityListRef& targets);
void EndReaction(Character::BaseSkillAction& self, const SkillDataKey& key);
// The reporting action's key, or the action's own when none reports.
const SkillDataKey& ReportingKey(const Character::BaseSkillAction& self,
                                 const std::shared_ptr<Character::BaseSkillAction>& action);

// Switches every renderer under the unit's object, inactive ones included.
void EnableAllRenders(const engine::Ref<Character::Entity>& unit, bool on);

// The states a dash or a blink takes from its caster: each is given back
// exactly once, whether the motion reaches its end or its action is stopped
// or destroyed before that.
class CasterHold {
 public:
  void Hide(const engine::Ref<Character::Entity>& unit);
  void Relayer(const engine::Ref<Character::Entity>& unit);  // to "ChongZhuang"
  void Disable(const engine::Ref<Character::Entity>& unit);
  void Invincible(const engine::Ref<Character::Entity>& unit);
  // Remembers the caster's world position and rotation to put it back there.
  void Place(const engine::Ref<Character::Entity>& unit);

  // Gives back everything still held (nothing for a gone unit).
  void Restore(const engine::Ref<Character::Entity>& unit);
  void RestoreLayer(const engine::Ref<Character::Entity>& unit);
  void RestoreActing(const engine::Ref<Character::Entity>& unit);
  bool Holds() const { return hidden_ || relayered_ || disabled_ || invincible_ || place_.has_value(); }

 private:
  struct Placement {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };
  bool hidden_ = false, relayered_ = false, disabled_ = false, invincible_ = false;
  std::optional<Placement> place_;
};

}  // namespace OmbrelClient::Skills
