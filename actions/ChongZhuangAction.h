#pragma once
// ChongZhuangAction: the charge (effect type 13). It runs the caster itself
// in a straight line toward the perform's aimed point (the world origin
// without one) through the caster's collider, in steps of 0.033 s at the
// record's effect_speed units per second, after the record's raw effect
// delay. While it runs the caster cannot move, attack or act, its AI is off,
// it is invincible (one WuDi count) and it sits on the "ChongZhuang" layer;
// the damage volume, when the perform has one, rides under the charge's node
// with the caster's effect. The run ends after effectParam1 seconds (0: no
// limit), after the distance to the point counted from the start (0: no
// limit) or within 0.5 of the point, whichever comes first; the charge then
// destroys itself.
//
// Every stop gives back exactly what the start took, once: the layer, the
// WuDi count it added, and each switch it turned off - turned on again unless
// the caster is dead or a stun, freeze, petrification, imprisonment (or, for
// moving, a root) now holds it, whose own end turns it on. A charge stopped
// before its run began gives back nothing. effect_speed -1 places the charge
// at once and runs nothing. Made only by ActionManager::ChongZhuangAction;
// main thread only.
#include <optional>

#include "actions/MissileAction.h"

namespace OmbrelClient::Character {

class ChongZhuangAction : public MissileAction {
 public:
  // The run ends when the caster is at most this far from the point.
  static constexpr float kArriveDistance = 0.5f;

  float curTime = 0;
  float totalTime = 0;
  float speed = 0;
  float curDistance = 0;
  float totalDistance = 0;

  void OnPlay() override;
  void OnStop() override;
  void OnDestroy() override;
  engine::Routine Missile_Coroutine() override;
  // Turns the caster to the goal, moves it by step length along its forward
  // direction through its collider, and reports the distance left.
  void MoveDelta(const engine::Vector3& targetPos, float moveSpeedDelta, float& currentDistance) override;
  // The aimed point; the target unit is not followed.
  std::optional<engine::Vector3> GetTargetPosition() override;
  // Destroys the given action.
  void OnHit(const std::shared_ptr<BaseAction>& action, const engine::Ref<Entity>& target) override;
  virtual void OnMoveStart();
  virtual void OnMoveEnd();

  // The run has locked the caster and not yet given it back.
  bool HoldsCaster() const { return took_.any; }

 private:
  static engine::Routine Run(std::weak_ptr<ChongZhuangAction> weak);
  // What OnMoveStart took, for OnMoveEnd to give back.
  struct Took {
    bool any = false;
    bool move = false, attack = false, action = false, ai = false, layer = false, wudi = false;
  } took_;
};

}  // namespace OmbrelClient::Character
