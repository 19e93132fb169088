#pragma once
// MissileAction: the missile perform (effect type 2). It plays the perform's
// animation and effect on the caster, carries the skill's damage as a damage
// sub-action attached under its node (so a volume flies with it), and flies
// in steps of 0.033 s of game time at the record's effect_speed per step
// toward its target unit's centre (re-aimed every step) or its point; when
// the target is lost it flies on to where the target was. Arrived (within
// MinDistance of the goal) it fades or destroys its effect, calls OnHit and
// destroys itself 1 s later. effect_speed -1 places it on the goal at once
// and leaves the ending to its sub-actions. The damage its sub-action
// reports is relayed to OnDamageCallback (the perform base).
//
// Also the base of the splash missile, the absorb, dragon and parabola
// missiles and the charge, which replace some of the virtual steps below.
// Made only by the factory (ActionManager::Missile and the creators of the
// derived kinds), which fills the fields and plays it. Main thread only;
// nothing is reported: a lost effect node leaves the missile flying without
// its effect from where its node was made.
#include <cstdint>
#include <memory>
#include <optional>

#include "actions/BasePerformAction.h"
#include "engine/base/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Routine.h"

namespace OmbrelClient::Character {

class Entity;
class PlayEffectAction;

// The perform's effectParam1 of a missile: stored, not used further.
enum class MissileType : int32_t { Normal = 0, Link = 1 };
// The perform's effectParam2 of a missile (and the split arrow's field):
// stored, not used further.
enum class ColliderType : int32_t { None = 0, Once = 1, Multi = 2 };

class MissileAction : public BasePerformAction {
 public:
  // Game time between two flight steps.
  static constexpr float kStepTime = 0.033f;
  // Time a missile stays after it arrived or stopped, before destroying itself.
  static constexpr float kEndWait = 1.0f;

  engine::Ref<Entity> targetUnit;                 // the unit flown at; none for a point missile
  std::optional<engine::Vector3> targetPosition;  // the point flown at without a unit
  bool isMoveTarget = false;                      // homing on a living target or the point
  bool isReachedTarget = false;                   // the missile has hit
  engine::Vector3 targetDeathPos;                 // where the target was when it was lost
  engine::Quaternion daoDanRot = engine::Quaternion::identity;  // last heading
  MissileType missileType = MissileType::Normal;
  ColliderType colliderType = ColliderType::None;
  std::shared_ptr<PlayEffectAction> mPlayEffectAction;  // the flying effect

  void OnPlay() override;
  void doAction() override;
  void LetGo() override;

  // ---- the overridable steps, in slot order
  // The distance at which the missile counts as arrived: half the step.
  virtual float MinDistance(float moveSpeedDelta);
  // The flight, a step routine on the action's task group.
  virtual engine::Routine Missile_Coroutine();
  // Turns the node to the goal, moves it moveSpeedDelta along its forward
  // axis and reports the distance left to the goal.
  virtual void MoveDelta(const engine::Vector3& targetPos, float moveSpeedDelta, float& currentDistance);
  // Takes over the effect's placement at launch (or the caster's centre).
  virtual void SetPosition();
  // Called on arrival with the effect action and the target (may be dead).
  virtual void OnHit(const std::shared_ptr<BaseAction>& action, const engine::Ref<Entity>& target);
  // The centre of the target unit when it exists (alive or not), else the point.
  virtual std::optional<engine::Vector3> GetTargetPosition();
  // The target unit is alive, or without one, a point is set.
  virtual bool CheckTargetExist();

  // ---- fixed steps
  bool IsInstantHit() const;
  // effect_speed -1: the node jumps to the goal; nothing else.
  void InstantHit();
  // Fades the effect (when it has a particle close time) or destroys it, then OnHit.
  void OnMissileHit(const std::shared_ptr<BaseAction>& action, const engine::Ref<Entity>& target);

 protected:
  std::weak_ptr<MissileAction> weakMissile();
  // The record's effect_speed, 0 without a record.
  float EffectSpeed() const;
  // Starts Missile_Coroutine on the action's task group.
  void StartFlight();
  // The set-up of doAction with the animation and the effect played on
  // showOn (the caster for the plain missile, the source for the absorb one).
  void SetUpMissile(const engine::Ref<Entity>& showOn);
  // The plain flight (what Missile_Coroutine returns in the base); it holds
  // only the weak reference across waits.
  static engine::Routine PlainFlight(std::weak_ptr<MissileAction> weak);
};

}  // namespace OmbrelClient::Character
