#pragma once
// MoveController: the unit component through which the system moves and
// turns a unit. A moving unit's controller adds its NavgationMeshAgent to the
// unit's registry during its own init hook and initialises it; the commands
// and questions go to the agent, and without one they do nothing or answer
// the fixed defaults (not moving, reached, walkable, the unit's position).
// Move commands need a unit that can move and interrupt its current attack or
// skill (Force) first; a stop distance of -1 toward a unit is the attack range
// to it. Turning is the controller's own: at once for a fast turn, else a
// short smooth turn task (it tells the agent to hold its turning and moving
// while it runs, which the mesh agent leaves to its engine agent). Its init
// makes the unit's around points (a Destination of its node) that attackers
// claim at their reach and release; its exit clears and drops them. Main
// thread only; nothing is reported.
#include <memory>
#include <optional>

#include "ai/Destination.h"
#include "ai/NavgationMeshAgent.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Routine.h"

namespace OmbrelClient::Tasks {
class Task;
}

namespace OmbrelClient::AI {

class MoveController : public Character::UnitComponent {
 public:
  using Unit = engine::Ref<Character::Entity>;

  bool isMovingEntity = false;
  std::shared_ptr<NavgationMeshAgent> navAgent;
  std::shared_ptr<Destination> mDestination;

  void OnInit() override;
  void OnStart() override;
  void OnUpdate(float deltaTime) override;
  void OnStop() override;
  void OnExit() override;

  bool isMoving() const;
  bool CheckReached() const;
  int32_t GetTagsChange() const;
  bool IsPointWalkable(engine::Vector3 point) const;
  engine::Vector3 GetNearestWalkableNode(engine::Vector3 point);
  engine::Ref<engine::Transform> AssignNavTarget(const Unit& target, DistanceToTargetType kind);
  void StopMove();
  void MoveToTarget(const Unit& target, float stop_distance);
  void MoveToPoint(std::optional<engine::Vector3> point, float stop_distance);

  // A slot around this unit for the attacker at its reach (its attack range
  // to this unit); no point without a destination or owner.
  std::optional<engine::Vector3> GetNearestPoint(const Unit& owner);
  std::optional<engine::Vector3> GetNearestPointOffset(const Unit& owner);
  void ReleaseArroundPoint(const Unit& owner);
  std::optional<engine::Vector3> GetArroundPoint(const Unit&) const { return std::nullopt; }

  // None unless the unit is alive, may turn and a point is given.
  std::shared_ptr<Tasks::Task> TurnToTarget(std::optional<engine::Vector3> point, bool isFast, bool isForce);
  void StopTurn();
  std::shared_ptr<Tasks::Task> TaskTurn;

 private:
  engine::Routine SmoothTurn(engine::Quaternion goal);
};

}  // namespace OmbrelClient::AI
