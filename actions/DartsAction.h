#pragma once
// DartsAction: the dart perform (effect type 14). Launched like a bullet
// toward a point (no target unit), it flies out along the level line from
// the caster to the point (turned by the start angle) for effectParam1
// seconds, then turns back and homes, step by step, on the caster's right
// hand; it ends there (closer than half the radius of the caster's steering
// collider, or half a step when the caster has none), when the caster dies,
// or, as a collider bullet, at its first damage report. A point exactly at
// the caster sends it along the caster's facing. Made only by
// ActionManager::Darts; main thread only.
#include <memory>

#include "actions/BulletAction.h"
#include "units/BoneAnchorType.h"

namespace OmbrelClient::Character {

class DartsAction : public BulletAction {
 public:
  float DartsFlyForwardTime = 2;
  BoneAnchorType boneAnchorType = BoneAnchorType::RightHand;

  engine::Routine Bullet_Coroutine() override;
  bool CheckSelfExist();
  // Faces the caster's bone and moves moveDelta toward it; true when it is back.
  bool BackMoveDelta(float moveDelta);

 private:
  static engine::Routine DartFlight(std::weak_ptr<DartsAction> weak);
};

}  // namespace OmbrelClient::Character
