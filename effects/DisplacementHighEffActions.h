#pragma once
// The displacement kinds of high effect: they move units by code. Knock-up
// (JiFei), displacement along the unit's facing (Weiyi), knock-back along the
// caster's facing (Reple), tow toward the caster and hook back are group
// actions with one sub-action per present target, like the control kinds
// (the group keeps the template's perform step); the flying kick and the jump
// are single actions that move their own acting unit. Every motion runs as a
// step routine on the action's own task group (its first step in the frame
// after the start) and moves the unit through its collider (a
// character-controller move that stops at obstacles) or its transform; none
// asks the navigation mesh. Each sub-action holds its unit's state, locks and
// layer from its start to its revert and gives them back exactly, also when
// it is stopped early; a motion whose unit has died ends at its next step,
// and a knock-up ended in the air puts its unit back where it started. A
// displacement without a time limit whose step makes no way (an obstacle,
// no collider) ends there instead of holding its unit for ever; a flying
// kick whose unit has no character controller ends at its first step. Made
// and played by the factory's creators (effects/DisplacementCreators.cpp);
// main thread.
//
// The jump carries its unit along the repel arc with its own routine and
// guide node: the skills' repel behaviour sits above this folder.
#include <memory>

#include "effects/BaseHighEffAction.h"
#include "effects/ControlHighEffActions.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Routine.h"

namespace engine {
class GameObject;
}

namespace OmbrelClient::Tasks {
class CoroutineManager;
}

namespace OmbrelClient::Character {

// The per-target part shared by the displacement kinds.
class DisplacementSubAction : public BaseHighEffAction {
 public:
  Unit targetUnit;

  DisplacementSubAction();
  void StartHighEff() override;
  void StopHighEff() override;
  void LetGo() override;

 protected:
  virtual engine::Routine Steps() = 0;
  // True without a target or when it is in one of the states.
  bool InAny(std::initializer_list<StateType> states) const;
  // The target is gone or dead: its motion ends.
  bool TargetLost() const;
  void InterruptPassive() const;

  std::shared_ptr<Tasks::CoroutineManager> tasks_;
};

// Knock-up: 19 steps of 0.01 s up to 4.5 above the start and back onto it.
class JiFeiSubAction : public DisplacementSubAction {
 public:
  bool IsInState() const override;
  void SetState() override;
  void RevertState() override;

 protected:
  engine::Routine Steps() override;

 private:
  bool lifted_ = false;
  engine::Vector3 base_;
};

// Displacement along the unit's facing at its start.
class WeiyiSubAction : public DisplacementSubAction {
 public:
  float moveSpeed = 0, moveDistance = 0, moveDuration = 0;

  bool IsInState() const override;
  void SetState() override;
  void StartHighEff() override;
  void StopHighEff() override;
  void RevertState() override;

 protected:
  engine::Routine Steps() override;
};

// Knock-back: the action's own node runs to the end point and the unit
// follows it through its collider, so walls stop the unit but not the node.
class RepleSubAction : public DisplacementSubAction {
 public:
  float distance = 0;
  engine::Vector3 targetPos;
  float speed = 60;

  bool IsInState() const override;
  void SetState() override;
  void StartHighEff() override;
  void RevertState() override;

 protected:
  engine::Routine Steps() override;
};

// Tow: each 0.01 s step closes `param2` of the gap to the caster.
class TowSubAction : public DisplacementSubAction {
 public:
  bool IsInState() const override;
  void SetState() override;
  void RevertState() override;

 protected:
  engine::Routine Steps() override;
};

// Hook back: pulls the target toward the caster at a fixed speed; the pull
// runs between the target and the caster while they are more than 1 apart.
class HookBackSubAction : public DisplacementSubAction {
 public:
  bool IsInState() const override;
  void SetState() override;
  void RevertState() override;

 protected:
  engine::Routine Steps() override;
};

using JiFeiAction = ControlGroupAction<JiFeiSubAction, true>;
using WeiyiAction = ControlGroupAction<WeiyiSubAction, true>;
using RepleAction = ControlGroupAction<RepleSubAction, true>;
using TowAction = ControlGroupAction<TowSubAction, true>;
using HookBackAction = ControlGroupAction<HookBackSubAction, true>;

// The acting unit's flying kick to `targetPosition`; it ends on arrival or
// when its unit touches an obstacle on its sides.
class FlyingkickAction : public BaseHighEffAction {
 public:
  engine::Vector3 targetPosition;
  float speed = 0;
  bool isReachedTarget = false;

  void OnPlay() override;
  void StartHighEff() override;
  void StopHighEff() override;
  void OnDestroy() override;
  void DoStart();
  // One step: false when the kick has ended (the action is destroyed).
  bool MoveDelta();
  void DoStop();

 private:
  engine::Routine Steps();
  bool layered_ = false;
};

// The acting unit's jump to `skillPosition` along a rising and falling arc.
class JumpAction : public BaseHighEffAction {
 public:
  engine::Vector3 endPoint;  // where the jump lands, from the skill position

  void doStartHighEffect_Special() override;
  void OnDestroy() override;
  void LetGo() override;
  // The end of the arc: the action ends.
  void JITuiEnd();

 private:
  engine::Routine Repel(float speed, float angle);
  engine::Ref<engine::GameObject> guide_;  // the arc's guide node, "repelGo"
};

}  // namespace OmbrelClient::Character
