#pragma once
// NavMeshAgent: moves its object over the navigation mesh along a path.
//
// SetDestination asks for a path to a point: it is pending until the agent's
// next update finds it (pathPending), then followed. SetPath hands over a
// path found by the caller, followed at once. The agent walks the path's
// corners at up to `speed`, gaining `acceleration` per second and, with
// autoBraking, slowing so as to halt at `stoppingDistance` short of the end,
// where it stops; it turns its object toward where it walks at
// `angularSpeed` degrees per second (updateRotation). Stop holds it where it
// is with its path kept (isStopped), Resume walks on, ResetPath drops the path.
// When the loaded meshes change, autoRepath finds the path to the
// destination again; without it the path turns invalid.
//
// remainingDistance is the distance left along the path (infinity while a
// path is pending, 0 without one). pathStatus is the status of the path
// followed (invalid without one). Agents do not avoid one another: the
// radius and avoidance level are kept for their callers. Each agent moves in
// its own Update, so agents move in the scene system's fixed order of
// components, on the engine's frame time. Main thread.
#include <cstdint>
#include <limits>

#include "engine/nav/NavMesh.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class NavMeshAgent : public Behaviour {
 public:
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;
  float stoppingDistance = 0;
  bool autoBraking = true;
  bool autoRepath = true;
  bool updateRotation = true;
  float radius = 0.5f;
  float height = 2.0f;
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
  int32_t areaMask = NavMesh::AllAreas;

  // False (and nothing changes) when the agent's position has no mesh nearby.
  bool SetDestination(Vector3 target);
  // False (and nothing changes) for an invalid or empty path.
  bool SetPath(const NavMeshPath& path);
  bool CalculatePath(Vector3 target, NavMeshPath& path) const;
  void Resume() { isStopped_ = false; }
  void Stop();
  void ResetPath();

  bool isStopped() const { return isStopped_; }
  bool pathPending() const { return pending_; }
  bool hasPath() const { return !path_.corners().empty(); }
  NavMeshPathStatus pathStatus() const;
  float remainingDistance() const;
  Vector3 destination() const { return destination_; }
  Vector3 velocity() const { return velocity_; }
  const NavMeshPath& path() const { return path_; }
  bool isOnNavMesh() const;

  void Update() override;

 private:
  void FindPath();
  void Walk(float dt);
  NavMeshPath path_;
  size_t corner_ = 1;  // the corner walked toward
  Vector3 destination_;
  Vector3 velocity_;
  float pace_ = 0;  // current speed
  uint64_t version_ = 0;
  bool pending_ = false;
  bool isStopped_ = false;
  bool invalid_ = false;  // the path followed lost its mesh
};

}  // namespace engine
