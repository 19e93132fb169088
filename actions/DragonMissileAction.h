#pragma once
// DragonMissileAction: the dragon missile (effect type 6). It threads
// through its target list in order at three times the record's speed,
// skipping targets that are gone or dead, plays the skill's first hit
// perform (hit_actions entry 0) as an effect on each target it reaches, and
// then returns to the caster, where it plays the second (entry 1) on the
// caster and ends. The hits deal no damage of their own; a damage volume, when
// the perform has one, rides along as on the plain missile.
//
// Without targets it logs "==> <name> Error : No Targets !! performId = <id>"
// and destroys itself. Back at the caster it stays until its end effect has
// ended (at once when there is none, or the effect has no time of its own);
// a caster that is gone or dead when the list is done ends it at once.
// Made only by ActionManager::DragonMissile; main thread only.
#include <cstdint>
#include <optional>

#include "actions/MissileAction.h"
#include "units/EntityList.h"

namespace OmbrelClient::Character {

class DragonMissileAction : public MissileAction {
 public:
  // The record's speed is multiplied by this for the dragon's steps.
  static constexpr float kSpeedFactor = 3.0f;

  EntityListRef targetEntity;  // in flight order
  int32_t curTargetIndex = 0;
  float totalDamageMp = 0;

  void OnPlay() override;
  void LetGo() override;
  engine::Routine Missile_Coroutine() override;
  void OnHit(const std::shared_ptr<BaseAction>& action, const engine::Ref<Entity>& target) override;
  // The current target's centre; none without one.
  std::optional<engine::Vector3> GetTargetPosition() override;
  // The current target exists and is alive.
  bool CheckTargetExist() override;

  // The list entry at the index while it is inside the list, else the caster.
  engine::Ref<Entity> GetCurTarget() const;
  // Back at the caster: inactive, and the end effect played on the caster.
  void OnEnd();

  // The end effect while the missile waits for it.
  const std::shared_ptr<BaseAction>& endEffect() const { return endEffect_; }

 private:
  static engine::Routine Flight(std::weak_ptr<DragonMissileAction> weak);
  bool InList() const;
  std::shared_ptr<BaseAction> endEffect_;
};

}  // namespace OmbrelClient::Character
