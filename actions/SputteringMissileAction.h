#pragma once
// SputteringMissileAction: the splash missile (effect type 5, parameter 1) of
// a splash high effect. It starts at the first unit of the high effect's
// target list and flies from entry to entry in list order, at three times a
// missile's step (effect_speed x 0.033 x 3 per 0.033 s), after the record's
// effect_delay (not scaled by attack speed). It hits an entry when within
// half a step of its centre: the owning high effect damages that unit (only
// when the perform's unit is simulated here) and the skill's first hit
// perform shows its effect on it (not a sub-action, so it outlives the
// missile); then it aims at the next entry in the same step. A dead or
// absent entry is skipped. It ends in the step of its last hit or skip, and
// its destruction destroys the owning high effect too. effect_speed -1 puts
// it on the first entry and hits nothing. Made by
// ActionManager::SputteringMissile; main thread only. Without targets it
// logs "==> <name> Error : No Targets !! performId = <id>" and destroys
// itself; without an owning high effect a hit logs "highEffAction is null"
// and damages nothing.
//
// Also the base of the splash link (SputteringLinkAction).
#include <cstdint>
#include <memory>
#include <optional>

#include "actions/MissileAction.h"
#include "units/EntityList.h"

namespace OmbrelClient::Character {

class SputteringMissileAction : public MissileAction {
 public:
  EntityListRef targetEntity;
  // The owning high effect (a BaseHighEffAction), held weakly: it holds this chain.
  std::weak_ptr<BaseAction> highEffAction;
  int32_t curTargetIndex = 0;
  EntityList hitTargets;  // not used

  // Asks the owning high effect to damage one unit (its DoDamage); defined
  // beside the high-effect template in effects/, which this folder does not
  // include. Nothing when the action is no high effect.
  static void HighEffDoDamage(BaseAction& highEffAction, const engine::Ref<Entity>& target);

  void OnPlay() override;
  void OnDestroy() override;
  void LetGo() override;
  engine::Routine Missile_Coroutine() override;
  void MoveDelta(const engine::Vector3& targetPos, float moveSpeedDelta, float& currentDistance) override;
  void OnHit(const std::shared_ptr<BaseAction>& action, const engine::Ref<Entity>& target) override;
  std::optional<engine::Vector3> GetTargetPosition() override;
  bool CheckTargetExist() override;

  virtual void doDamageToTarget(const engine::Ref<Entity>& target);
  // The entry aimed at; past the end of the list the action is destroyed
  // and none is returned.
  virtual engine::Ref<Entity> GetCurTarget();

 private:
  static engine::Routine Hops(std::weak_ptr<SputteringMissileAction> weak);
};

}  // namespace OmbrelClient::Character
