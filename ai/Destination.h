#pragma once
// Destination: the slots around one unit's node that its attackers claim, so
// that several attackers stand around it instead of on one spot. Slots lie on
// rings (ring i at radius i x circleRadius, mTargetCount slots circleAngle
// degrees apart, the first toward where the centre faced when the ring was
// made). A claim for a reach picks the ring about one unit inside the reach,
// keeps the attacker's slot there while it can still walk to it, else takes
// the nearest free walkable slot of that ring or of the next ones (six more
// at most; then node 0 of the last, whoever held it). Slots are held by the
// claimer's unique id only. Made per node by DestinationManager; main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}
namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::AI {

struct TargetMovement;

enum class ArroundPointType : int32_t { None = 0, Circle = 1, Rect = 2 };

struct DestinationParam {
  int32_t circleIndex = 0;
  int32_t nodeIndex = 0;
  bool isTakeup = false;
  int32_t takeupUID = 0;
  float angleOffset = 0;
  engine::Vector3 positionOffset;
  int32_t claimRing = 0;  // the ring of the reach its holder claimed with (0 when free)
};

class Destination {
 public:
  using Unit = engine::Ref<Character::Entity>;

  Destination(const engine::Ref<engine::Transform>& center, ArroundPointType kind);
  Destination(const engine::Ref<engine::Transform>& center, ArroundPointType kind, int32_t targetCount, float param1,
              float param2, float param3);
  // Rect: rows, columns, step (whole numbers, kept when below 1); Circle:
  // radius and angle (kept when not above 0) and the slots per ring.
  void SetParam(ArroundPointType kind, int32_t targetCount, float param1, float param2, float param3);

  engine::Vector3 randomRadius{3, 3, 3}, randomAllowedAxes{1, 0, 1};
  float circleRadius = 0.1f;
  float circleAngle = 60;
  int32_t mTargetCount = 6;
  int32_t rectRow = 3, rectColum = 4;
  float rectStep = 3;

  std::optional<engine::Vector3> GetNearestPoint(const Unit& owner, float distance);
  std::optional<engine::Vector3> GetNearestPointOffset(const Unit& owner, float distance);
  DestinationParam* AddPoint(const Unit& owner, float distance);
  void ReleasePoint(const Unit& owner, float distance);
  void RemovePoint(int32_t circleIndex, int32_t unique_id);
  // The rings a claim searches beyond its own before its last resort.
  static constexpr int32_t kOuterRings = 6;
  // The first ring i >= start with distance - circleRadius x i < 1; start
  // for a distance that is no finite number; at most kMaxRing.
  int32_t GetCircleIndex(float distance, int32_t startCircleIndex) const;
  static constexpr int32_t kMaxRing = 1 << 20;
  void ClearArroundPionts() { mPoints.clear(); }
  float GetArroundRadius() const;
  engine::Vector3 GetCurrentPoint() const;
  engine::Ref<engine::Transform> GetTarget() const { return engine::Ref<engine::Transform>(mCenterOfTarget.lock()); }
  // Replaces the centre when it differs.
  void SetTarget(const engine::Ref<engine::Transform>& target);
  // Moves the centre to the point when it is not already there.
  void SetTargetPoint(engine::Vector3 point);
  // The first slot of the ring not claimed; none on a ring not made yet.
  DestinationParam* FindEmptyPoint(int32_t circleIndex);
  static engine::Vector3 CalculateTargetPoint(const engine::Ref<engine::Transform>& target,
                                              const DestinationParam& slot);
  // The point plus a random point of the unit sphere scaled by randomRadius
  // and then randomAllowedAxes (the engine's seeded generator).
  engine::Vector3 GetRandomPosition(engine::Vector3 point) const;
  void GetRandomMovement(const engine::Ref<engine::Transform>& target, TargetMovement& movement) const;
  const std::vector<DestinationParam>* Ring(int32_t circleIndex) const;

 private:
  DestinationParam* FindExistPoint(const Unit& owner, int32_t circleIndex, int32_t unique_id);
  // The slot the id holds for a claim made on the ring, on that ring or the six beyond it.
  DestinationParam* FindClaim(int32_t circleIndex, int32_t unique_id);
  DestinationParam* FindNearestPoint(const Unit& owner, int32_t circleIndex, int32_t startCircleIndex);
  std::vector<DestinationParam>& AddNewCircle(int32_t circleIndex, engine::Vector3 customForward);
  bool IsPointWalkable(const Unit& owner, const DestinationParam& slot) const;

  std::weak_ptr<engine::Transform> mCenterOfTarget;
  ArroundPointType mArroundPointType;
  std::map<int32_t, std::vector<DestinationParam>> mPoints;
  std::recursive_mutex mLock;  // around a claim; never contended (main thread)
};

}  // namespace OmbrelClient::AI
