#pragma once
// The control kinds of high effect: stun (YunXuan), root (DingShen), silence
// (ChengMo), freeze (Frozen), petrification, imprisonment, charm, taunt,
// fear, temptation, chaos and funeral. Each kind is a group action, made and
// played by its factory creator, that makes one sub-action per present
// target; the sub-action holds the target's state (a counted flag) and its
// locks for the duration read from the record's first parameter, then
// destroys itself, and its stop gives everything back at once. A target
// already in the kind's own state, invincible or magic-immune refuses the
// sub-action (funeral tests only its own state). The group ends when all its
// sub-actions are gone. Main thread; each sub-action's step routine runs in
// the engine's per-frame pass under the sub-action's own task group.
//
// Least forms: charm and temptation reach the AI only through the unit's own
// taunt goal (the AI manager sits above this folder), so charm's targeting
// refresh at its start and end is missing; chaos wanders its unit through the collider but does
// not turn it towards the wander direction.
#include <memory>

#include "effects/BaseHighEffAction.h"
#include "engine/runtime/Routine.h"
#include "units/StateType.h"

namespace OmbrelClient::Tasks {
class CoroutineManager;
}

namespace OmbrelClient::Character {

// The per-target part shared by the control kinds.
class ControlSubAction : public BaseHighEffAction {
 public:
  Unit targetUnit;
  float exist_time = 0;

  ControlSubAction();
  bool IsInState() const override;
  void StopHighEff() override;
  void StartHighEff() override;
  void RevertState() override;
  void LetGo() override;

 protected:
  // The kind's own state; refused also in WuDi and MoFaMianYi unless
  // `OnlyOwnState`.
  virtual StateType OwnState() const = 0;
  virtual bool OnlyOwnState() const { return false; }
  // The routine's first step before the effects, and whether it plays them.
  virtual void FirstStep() {}
  virtual bool PlaysEffects() const { return true; }
  // The kind's own giving back, after the child actions are stopped.
  virtual void Revert() {}
  virtual engine::Routine Steps();
  float Duration() const;
  void InterruptPassive() const;
  engine::Routine WaitAndEnd();

  std::shared_ptr<Tasks::CoroutineManager> tasks_;
};

#define OMBREL_CONTROL_SUB(Name, State)                        \
  class Name : public ControlSubAction {                       \
   public:                                                     \
    void SetState() override;                                  \
                                                               \
   protected:                                                  \
    StateType OwnState() const override { return State; }      \
    void FirstStep() override;                                 \
    void Revert() override;                                    \
  };

class YunXuanSubAction : public ControlSubAction {
 public:
  void StartHighEff() override;

 protected:
  StateType OwnState() const override { return StateType::YunXuan; }
  void FirstStep() override;
  void Revert() override;

 private:
  bool took_ = false;  // its count is added with the routine's first step
};

OMBREL_CONTROL_SUB(DingShenSubAction, StateType::DingShen)
OMBREL_CONTROL_SUB(ChengMoSubAction, StateType::ChengMo)
OMBREL_CONTROL_SUB(FrozenSubAction, StateType::BingDong)
OMBREL_CONTROL_SUB(PetrifactionSubAction, StateType::ShiHua)
OMBREL_CONTROL_SUB(ImprisonmentSubAction, StateType::Imprisonment)
OMBREL_CONTROL_SUB(TauntSubAction, StateType::ChaoFeng)
OMBREL_CONTROL_SUB(FearSubAction, StateType::KongJu)

class CharmSubAction : public ControlSubAction {
 public:
  void SetState() override;
  bool CheckCondition() override;

 protected:
  StateType OwnState() const override { return StateType::MeiHuo; }
  void FirstStep() override;
  void Revert() override;
};

class TemptationSubAction : public ControlSubAction {
 public:
  void SetState() override;

 protected:
  StateType OwnState() const override { return StateType::Temptation; }
  void FirstStep() override;
  void Revert() override;
};

class FuneralSubAction : public ControlSubAction {
 public:
  void SetState() override;

 protected:
  StateType OwnState() const override { return StateType::BoZang; }
  bool OnlyOwnState() const override { return true; }
  void FirstStep() override;
  void Revert() override;
};

class ChaosSubAction : public ControlSubAction {
 public:
  void SetState() override;

 protected:
  StateType OwnState() const override { return StateType::HunLuan; }
  bool PlaysEffects() const override { return false; }
  void Revert() override;
  engine::Routine Steps() override;
};

#undef OMBREL_CONTROL_SUB

// The group action of a kind: one sub-action per present target, each kept
// as a child. Only chaos plays the record's performs itself.
template <class Sub, bool kPlaysPerforms = false>
class ControlGroupAction : public BaseHighEffAction {
 public:
  void doStartHighEffect_Perform() override {
    if constexpr (kPlaysPerforms) BaseHighEffAction::doStartHighEffect_Perform();
  }
  void doStartHighEffect_Special() override {
    if (!targetList) return;
    const auto targets = *targetList;
    for (const auto& unit : targets) {
      if (!unit) continue;
      auto sub = BaseAction::CreateAction<Sub>();
      sub->targetUnit = unit;
      sub->action_unit = action_unit;
      sub->higheffId = higheffId;
      sub->skillPosition = skillPosition;
      sub->Play();
      // A refused target keeps nothing: holding its sub-action would keep
      // the group from ever ending.
      if (sub->isAccepted())
        AddAction(sub);
      else
        sub->Destroy();
    }
  }
};

using YunXuanAction = ControlGroupAction<YunXuanSubAction>;
using DingShenAction = ControlGroupAction<DingShenSubAction>;
using ChengMoAction = ControlGroupAction<ChengMoSubAction>;
using FrozenAction = ControlGroupAction<FrozenSubAction>;
using PetrifactionAction = ControlGroupAction<PetrifactionSubAction>;
using ImprisonmentAction = ControlGroupAction<ImprisonmentSubAction>;
using CharmAction = ControlGroupAction<CharmSubAction>;
using TauntAction = ControlGroupAction<TauntSubAction>;
using FearAction = ControlGroupAction<FearSubAction>;
using TemptationAction = ControlGroupAction<TemptationSubAction>;
using ChaosAction = ControlGroupAction<ChaosSubAction, true>;
using FuneralAction = ControlGroupAction<FuneralSubAction>;

}  // namespace OmbrelClient::Character
