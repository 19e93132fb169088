#pragma once
// NavgationMeshAgent: the navigation agent of a moving unit, made and driven
// by its MoveController. It keeps the unit's navigation target marker (an
// empty object named after the unit, parented under a followed unit or put
// on a fixed point; a unit followed from near by gets the marker on a slot
// of its around points, which is released when the unit turns elsewhere,
// stops or leaves) and moves the unit toward the marker once per frame in
// its update: straight over the ground plane at the unit's move speed,
// through the unit's character controller (so it slides along obstacles),
// turning the unit to face its way while rotation is enabled, until it is
// within the stop distance. There is no navigation mesh: every point is
// walkable and is its own nearest walkable point. A search toward a marker
// within 0.2 of the unit changes nothing. Entering the search interrupts the
// unit's cast (Initiative) and raises Entity_Move_Start (the marker's
// position); stopping raises Entity_Move_End and turns the move animation
// off. The hooks are idempotent within a frame, since the controller
// forwards them and the registry calls them too. Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "units/UnitComponent.h"

namespace OmbrelClient::AI {

enum class DistanceToTargetType : int32_t { None = 0, FarFromTarget = 1, NearByTarget = 2, ReachedTarget = 3 };

class NavgationMeshAgent : public Character::UnitComponent {
 public:
  using Unit = engine::Ref<Character::Entity>;
  enum class NavgationState : int32_t { None = 0, Prepared = 1, SearchPath = 2, Arrival = 3, StopPath = 4 };

  void OnInit() override;
  void OnUpdate(float deltaTime) override;
  void OnStop() override;
  void OnDeath(const Unit& attacker) override;
  void OnExit() override;

  bool isMoving() const { return mIsMoving; }
  NavgationState state() const { return mNavgationState; }
  // Moving and within the stop distance of the marker (ground plane).
  bool CheckReached();
  bool IsPointWalkable(engine::Vector3) const { return true; }
  engine::Vector3 GetNearestWalkableNode(engine::Vector3 point) const { return point; }
  int32_t GetTagsChange() const { return 0; }

  // Places the marker for the followed unit and returns it: on the target,
  // or for NearByTarget on a slot claimed around the followed unit; none
  // without a followed unit, a marker, or a living target.
  engine::Ref<engine::Transform> AssignNavTarget(const Unit& target, DistanceToTargetType kind);
  void MoveToTarget(const Unit& target, float stop_distance, DistanceToTargetType kind);
  // A stop distance at or below 0.1 becomes 0.1; no point: nothing.
  void MoveToPoint(std::optional<engine::Vector3> point, float stop_distance);
  void StopMove();
  void EnableRotAndMove(bool enabled) { rotAndMove_ = enabled; }

  Unit mTarget() const { return Unit(mtarget.lock()); }
  float stopDistance() const { return stop_; }
  // The distance kind of the last move toward a unit.
  DistanceToTargetType navKind() const { return kind_; }
  // The marker's world position; zero without a marker.
  engine::Vector3 TargetPosition();
  engine::Ref<engine::Transform> NavTarget();

 private:
  void SetNavgationState(NavgationState s);
  // The followed unit: the marker goes under it; the slot held around the
  // previous one is released. None: the marker is put back at the top.
  void SetTarget(const Unit& value);
  void ReleaseHeldPoint();
  void Search(float stop);
  void Step(float deltaTime);
  engine::Vector3 offset_;
  std::weak_ptr<Character::Entity> mtarget;
  engine::Ref<engine::GameObject> marker_;
  NavgationState mNavgationState = NavgationState::None;
  bool mIsMoving = false;
  bool rotAndMove_ = true;
  float stop_ = 0.1f;
  DistanceToTargetType kind_ = DistanceToTargetType::None;
  int32_t steppedFrame_ = -1;
};

}  // namespace OmbrelClient::AI
