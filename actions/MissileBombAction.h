#pragma once
// MissileBombAction: the missile bomb perform (effect type 9). A lobbed
// projectile: after the launch delay it leaves from where the effect was
// placed, pitched up by the record's start angle, and flies in steps of
// 0.033 s of game time at effect_speed per step toward the target's centre
// (or the point, or where the target died); the pitch shrinks with the
// remaining distance, so the path is an arc ending level on the target, and
// no step overshoots. On arrival the effect is destroyed and the action
// 0.5 s later. A collider bomb (first parameter 2) ends at its first damage
// report; a penetrating bomb (1) flies on. Made only by
// ActionManager::MissileBomb, with the launch distance; main thread only. A
// launch distance that is not positive flies level (no pitch); without its
// perform record (logged by the base) it destroys itself.
#include <memory>

#include "actions/BombAction.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Routine.h"

namespace OmbrelClient::Character {

class PlayEffectAction;

class MissileBombAction : public BombAction {
 public:
  static constexpr float kStepTime = 0.033f;
  static constexpr float kEndWait = 0.5f;

  float startDistanceToTarget = 0;
  float startAngle = 60;  // degrees
  bool isMoveTarget = false;
  bool isReachedTarget = false;
  engine::Vector3 targetDeathPos;
  engine::Quaternion daoDanRot = engine::Quaternion::identity;  // not used
  std::shared_ptr<PlayEffectAction> mPlayEffectAction;
  float actionDelay = 0;
  float bombRadius = 0;  // stored, not used further

  void doAction() override;
  void OnDestroy() override;
  void OnDamage(const std::shared_ptr<BaseAction>& action, const EntityListRef& targets) override;
  void LetGo() override;

  virtual void MoveDelta(const engine::Vector3& targetPos, float moveSpeedDelta, float& currentDistance);
  virtual void SetPosition();
  // Destroys the given action (nothing calls it).
  void OnHit(const std::shared_ptr<BaseAction>& action, const engine::Ref<Entity>& target);

 private:
  static engine::Routine Bomb_Coroutine(std::weak_ptr<MissileBombAction> weak);
};

}  // namespace OmbrelClient::Character
