#pragma once
// AnimController: the unit component through which the game asks for a
// unit's animations by kind. A request is dropped when it must find the unit
// alive and does not, or (except Death) while the unit's animation state is
// locked; otherwise it is mapped onto the unit's animator driver (Motivo).
// Every frame the animator's speed follows the unit: 0 while its animation
// is frozen, the attack speed factor in combo attacks, the move speed ratio
// (never below 1) in the run state, the neutral speed otherwise. The neutral
// speed is class-wide: SetRawAnimSpeed on any unit changes it for all.
// GetAnimationTime gives the death clip's length (clip 7), 1 s when there is
// none. Without a driver or its animator every operation does nothing and
// every query gives false or 0. Called by the unit's registry hooks, its
// animation facade and the unit; main thread only.
#include <cstdint>

#include "units/AnimationType.h"
#include "units/UnitComponent.h"

class Motivo;

namespace OmbrelClient::Character {

class AnimController : public UnitComponent {
 public:
  AnimController();
  explicit AnimController(const engine::Ref<Entity>& self);

  engine::Ref<Motivo> motivo;
  static float& DEFAULT_ANImSPEED();  // changed only by SetRawAnimSpeed
  static float& DEFAULT_MOVE_SPEED();
  // Set until a neutral monster's first stop-moving request is swallowed.
  bool firstTime = true;

  void OnInit() override;
  void OnUpdate(float deltaTime) override;
  void OnStop() override;
  void OnDeath(const engine::Ref<Entity>& attacker) override;
  void OnExit() override;

  void PlayAnim(AnimationType type, bool state, int32_t index, bool mustLive);
  void SetAttackAnimSpeed(float speed);
  void SetMoveAnimSpeed(float speed);
  void RevertAnimSpeed();
  void FrozenAnimSpeed();
  void SetRawAnimSpeed(float speed, bool isLock);
  void ForceIdle();
  void ForceDeath();
  void ResetAnimState();
  void ResetActionState();
  void ForceNormalized(float normalized);
  bool IsInTransition();
  float Playtime();
  float GetAnimationTime();
  bool IsInHome();
  bool IsInIdle();
  bool IsInMove();
  bool IsInIdleOrMove();
  bool IsInComboAttack();
  bool IsInSkill();
  bool IsInHit();
  bool IsInDefense();
  bool IsInShow();

 private:
  // The driver when it has an animator; null otherwise.
  Motivo* Driver() const;
  void SetSpeed(float speed);
  // The speeds the setters set, for a unit taken by the caller (null: none).
  static float AttackAnimSpeed(const Entity* unit);
  static float MoveAnimSpeed(const Entity* unit, float speed);
};

}  // namespace OmbrelClient::Character
