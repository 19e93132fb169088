#pragma once
// ParabolaMissileAction: the parabola missile (effect type 8, and each arrow
// of the split arrow). It flies as the plain missile, but each step it is
// pitched up from the straight line to its goal by ratio x effectParam1
// degrees, ratio = min(1, distance left / startDistanceToTarget), so it
// leaves at up to effectParam1 degrees and levels out as it nears the goal;
// it never overshoots (a step is at most the distance left) and counts as
// arrived at effectParam2 from the goal (half a step when that is 0). A start
// distance of 0 or less (a goal at the caster's feet) has no arc: the
// missile flies straight. Made only by ActionManager::ParabolaMissile, which
// the caller gives the start distance; main thread only.
#include "actions/MissileAction.h"

namespace OmbrelClient::Character {

class ParabolaMissileAction : public MissileAction {
 public:
  float startDistanceToTarget = 0;
  float startAngle = 60;  // degrees; the record's effectParam1 from the first step
  float minDistance = 0;

  void doAction() override;
  float MinDistance(float moveSpeedDelta) override;
  void MoveDelta(const engine::Vector3& targetPos, float moveSpeedDelta, float& currentDistance) override;

  // The pitch (degrees above the line to the goal) at a distance left.
  float PitchAt(float distanceLeft) const;
};

}  // namespace OmbrelClient::Character
