#pragma once
// BulletAction: the bullet perform (effect type 4). After its delay
// (effectParam2 + effect_delay) the bullet leaves from where its effect was
// placed and flies straight, level, along the line from its start to the
// target (turned by the start angle, effectParam3 degrees, about the
// vertical axis), at effect_speed x the caster's attack speed factor per
// second in steps of 0.033 s, for effect_time + effect_delay of flight;
// then it destroys itself. Its damage action rides on it; a collider bullet
// (effectParam1 2) ends at its first damage report, a penetrating one flies
// on. Made only by ActionManager::Bullet; main thread only. A lost node ends
// the flight; without its perform record (logged by the base) the bullet
// destroys itself.
//
// Also the base of the dart (DartsAction), which replaces the flight.
#include <cstdint>
#include <memory>
#include <optional>

#include "actions/BasePerformAction.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Routine.h"

namespace OmbrelClient::Character {

class PlayEffectAction;

enum class BulletType : int32_t { None = 0, PenetratingBullet = 1, ColliderBullet = 2 };

class BulletAction : public BasePerformAction {
 public:
  static constexpr float kStepTime = 0.033f;

  engine::Ref<Entity> targetUnit;
  std::optional<engine::Vector3> targetPosition;
  float moveSpeed = 0;  // per second
  float existTime = 0;  // seconds of flight
  float flyDelay = 0;
  float startAngle = 0;  // degrees about the vertical axis
  BulletType bulletType = BulletType::None;
  bool isMoveTarget = false;  // not used
  std::shared_ptr<PlayEffectAction> mPlayEffectAction;
  engine::Vector3 offsetPosition, offsetRotation;  // not used

  void OnPlay() override;
  void doAction() override;
  void OnDamage(const std::shared_ptr<BaseAction>& action, const EntityListRef& targets) override;
  void LetGo() override;

  // ---- the overridable steps, in slot order
  virtual engine::Routine Bullet_Coroutine();
  // Faces startDirection turned by angle degrees about the vertical axis,
  // then moves moveDelta along the node's forward axis.
  virtual void MoveDelta(const engine::Vector3& startDirection, float angle, float moveDelta);
  // Takes over the effect's placement (or the caster's centre and facing).
  virtual void SetPosition();

  std::optional<engine::Vector3> GetTargetPosition();
  bool CheckTargetExist();
  // Destroys the given action (nothing calls it).
  void OnHit(const std::shared_ptr<BaseAction>& action, const engine::Ref<Entity>& target);

 protected:
  template <class T>
  std::weak_ptr<T> weakOf() {
    return std::static_pointer_cast<T>(shared_from_this());
  }

 private:
  static engine::Routine StraightFlight(std::weak_ptr<BulletAction> weak);
};

}  // namespace OmbrelClient::Character
