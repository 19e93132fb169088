#pragma once
// BaseHighEffAction: the template of every high-effect action. Its play
// loads the record at the action's level and, when the effect takes hold
// (IsInState false, CheckCondition true), sets its state and runs its start
// steps: data changes, performs, attached high effects, attached buffs, then
// the kind's own step. Its stop stops the sub-actions and tasks, then the
// kind's stop step and the reverting of its state; a refused action is left
// as it was and reverts nothing. Made and played by the factory's creators
// (actions/ActionManager.h); main thread only. Nothing is reported: absent
// lists, invalid ids and absent targets are skipped.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actions/CompositeAction.h"
#include "engine/math/Vector3.h"
#include "units/EntityList.h"

namespace OmbrelClient::Core::Model {
class HighEffectData;
}

namespace OmbrelClient::Character {

class BaseHighEffAction : public CompositeAction {
 public:
  using Unit = engine::Ref<Entity>;

  std::string higheffId;
  std::optional<engine::Vector3> skillPosition;
  EntityListRef targetList;  // may be absent
  int32_t skill_level = 1;
  std::shared_ptr<Core::Model::HighEffectData> data;
  std::vector<std::string> performIds;
  bool isSetState = false;

  virtual bool IsInState() const { return false; }
  virtual void StartHighEff();
  virtual void StopHighEff() {}
  virtual void SetState() { isSetState = true; }
  virtual void RevertState() { isSetState = false; }
  virtual bool CheckCondition() { return true; }
  virtual void doStartHighEffect_AttachHighEffect();
  virtual void doStartHighEffect_AttachBuff();
  virtual void doStartHighEffect_Perform();
  virtual void doStartHighEffect_Damage();
  virtual void doStartHighEffect_Special() {}
  virtual void doStartHighEffect_End() {}
  virtual void DoDamage(const Unit& /*target*/) {}

  // The record's performs on the target as acting unit, each kept as a sub-action.
  void PlayPerform(const Unit& target);
  void PlayPerform(const std::string& performid, const Unit& actionUnit, const EntityListRef& targets);
  // The record's effects on the target, each kept as a sub-action.
  void PlayEffects(const Unit& target);
  void PlayEffects(const std::string& performid, const Unit& target);
  // Locks (enable false: cooldowns of at least `cool`, the current attack or
  // skill interrupted) or unlocks the target's movement, AI and actions.
  static void EnableAction(const Unit& target, bool enable, float cool);
  static bool IsTargetUnitValid(const Unit& target);
  // True, with the immune text shown, when the target is invincible.
  static bool isWudi(const Unit& target);

  // True from an accepted play until the stop that reverts it.
  bool isAccepted() const { return accepted_; }

  void OnPlay() override;
  void OnStop() override;
  void LetGo() override;

 private:
  bool accepted_ = false;
};

}  // namespace OmbrelClient::Character
