#pragma once
// NavgationAgent: the unit component that turns the move controller's
// commands into movement. It owns the unit's navigation target marker (an
// empty object named unique id + object name + "_target", kept in the
// battle's shared table and parented under the battle's marker node, or
// under a followed unit), a small state machine whose entry into SearchPath
// interrupts the unit's action (Initiative) and raises Entity_Move_Start
// (the marker's position) and whose entry into StopPath turns the move
// animation off and raises Entity_Move_End, and virtual path hooks that the
// base leaves empty and NavgationMeshAgent fills. Following a unit near by
// puts the marker on a slot of that unit's around points; the slot is freed
// when the agent turns to another unit or to a point, stops or leaves.
// Commands with a dead or missing owner, no marker, no target or no point
// are ignored. The stop, death and exit hooks are idempotent within a pass.
// Main thread only; nothing is logged.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "units/UnitComponent.h"

namespace engine {
class Transform;
}

namespace OmbrelClient::AI {

enum class DistanceToTargetType : int32_t { None = 0, FarFromTarget = 1, NearByTarget = 2, ReachedTarget = 3 };

class NavgationAgent : public Character::UnitComponent {
 public:
  using Unit = engine::Ref<Character::Entity>;
  enum class NavgationState : int32_t { None = 0, Prepared = 1, SearchPath = 2, Arrival = 3, StopPath = 4 };

  void OnInit() override;
  void OnStart() override {}
  void OnStop() override;
  void OnDeath(const Unit& attacker) override;
  void OnExit() override;

  // The path hooks and queries, in their slot order.
  virtual bool isMoving() const { return mIsMoving; }
  virtual engine::Vector3 GetNearestWalkableNode(engine::Vector3 point) { return point; }
  virtual bool IsPointWalkable(engine::Vector3) { return true; }
  virtual void onInitPath() {}
  virtual void onSearchPath(engine::Transform*, float) {}
  virtual void onStopPath() {}
  virtual bool CheckObstacled(float) { return false; }
  virtual bool CheckReached() { return false; }
  virtual void onDestroyPath() {}
  virtual void EnableRotAndMove(bool) {}
  virtual void CreateObstacle() {}
  virtual void EnableObstacle(bool) {}
  virtual void DestroyObstacle() {}
  virtual int32_t GetTagsChange() { return 0; }

  NavgationState state() const { return mNavgationState; }
  bool isSearchingPath() const { return mNavgationState == NavgationState::SearchPath; }
  Unit mTarget() const { return Unit(mtarget.lock()); }
  // Runs the target assignment: the marker goes under the unit (or back under
  // the marker node for none); the slot held around the one before is freed.
  void set_mTarget(const Unit& value);
  // The marker's world position; zero without a marker.
  engine::Vector3 TargetPosition() const;
  engine::Ref<engine::Transform> NavTarget() const { return mNavTarget; }
  engine::Vector3 NavTargetOffset() const { return mNavTargetOffset; }
  // The distance kind of the last move toward a unit.
  DistanceToTargetType navKind() const { return kind_; }
  // The stop distance of the last search that ran.
  float stopDistance() const { return stop_; }

  engine::Ref<engine::Transform> AssignNavTarget(const Unit& target, DistanceToTargetType kind);
  void MoveToTarget(const Unit& target, float stop_distance, DistanceToTargetType kind);
  // A stop distance at or below 0.1 becomes 0.1.
  void MoveToPoint(std::optional<engine::Vector3> point, float stop_distance);
  void MoveToPoint(engine::Transform* t, float stop_distance);
  void StopMove();
  void InitPath() { onInitPath(); }
  void DestroyPath() { onDestroyPath(); }
  void SyncTargetPoint();
  void SyncMoveState();
  void SetNavgationState(NavgationState state);

  void CreateNavTarget();
  void AddNavTarget(engine::Transform* parentNode, const std::string& childName);
  void DestroyNavTarget();

  // The parent node of all markers: the battle's marker node, or none (the
  // scene root) without a battle controller. Defined beside the controller.
  static engine::Ref<engine::Transform> mNavTargets();
  // Every marker of the battle by name; made on first use.
  static std::map<std::string, engine::Ref<engine::Transform>>& targetList();
  static std::map<std::string, engine::Ref<engine::Transform>>& mNavTargetList() { return targetList(); }
  // The battle's end: destroys the markers still listed and empties the
  // table, so no marker outlives its battle under the persistent marker
  // node; an agent whose marker went makes a new one when next asked to move.
  static void ClearAllNavTargets();

 protected:
  // The marker, made again when it went (a battle's end, a followed unit's object destroyed).
  engine::Transform* Marker();
  void ReleaseHeldPoint();

  std::recursive_mutex mLock;
  NavgationState mNavgationState = NavgationState::None;
  bool mIsMoving = false;
  std::weak_ptr<Character::Entity> mtarget;
  std::weak_ptr<Character::Entity> mpretarget;
  engine::Ref<engine::Transform> mNavTarget;
  engine::Vector3 mNavTargetOffset;
  DistanceToTargetType kind_ = DistanceToTargetType::None;
  float stop_ = 0.1f;
};

}  // namespace OmbrelClient::AI
