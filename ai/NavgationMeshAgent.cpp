/*
 * Fills the path hooks with the engine's navigation-mesh agent, which does the actual walking. A
 * search either computes a complete path first and applies it, or, with usePath off, leaves the
 * path finding to the engine agent. OnUpdate then watches the move each frame and stops it on
 * arrival, on an obstacle, or when the unit can no longer move. The hooks share mLock, which is
 * recursive, so a callback on the same thread during a state change can enter them again.
 */
#include "ai/NavgationMeshAgent.h"

#include <cmath>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

namespace {
// Height is left out, so from (8, 0, -5) to (8.1, 3, -5.1) is about 0.14.
float DistanceIgnoreY(engine::Vector3 a, engine::Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
// A search toward a marker this near the unit changes nothing.
constexpr float kNoSearchDistance = 0.2f;
}  // namespace

void NavgationMeshAgent::onInitPath() {
  std::lock_guard lock(mLock);
  auto owner = self();
  if (!owner || !owner->gameObject()) return;
  mnavMeshAgent = owner->gameObject()->GetComponent<engine::NavMeshAgent>();
  if (!mnavMeshAgent) mnavMeshAgent = owner->gameObject()->AddComponent<engine::NavMeshAgent>();
  mnavMeshAgent->stoppingDistance = 0;
  // Just a starting value, since each search that goes ahead reads the unit's speed again.
  mnavMeshAgent->speed = owner->move_speed();
  mnavMeshAgent->acceleration = 1000;
  mnavMeshAgent->angularSpeed = 9000;
  mnavMeshAgent->autoBraking = true;
  mnavMeshAgent->autoRepath = true;
  mnavMeshAgent->obstacleAvoidanceType = engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance;
  mnavMeshAgent->radius = 0;
  SetNavgationState(NavgationState::Prepared);
}

void NavgationMeshAgent::onSearchPath(engine::Transform* t, float stop) {
  std::lock_guard lock(mLock);
  auto owner = self();
  if (!mnavMeshAgent || !t || !owner || !owner->transform()) return;
  const engine::Vector3 goal = t->position();
  // Returns before anything is touched, so a move already under way keeps its path and state.
  if (DistanceIgnoreY(owner->transform()->position(), goal) <= kNoSearchDistance) return;
  if (!usePath) {
    mnavMeshAgent->speed = owner->move_speed();
    mnavMeshAgent->stoppingDistance = stop;
    mnavMeshAgent->SetDestination(goal);
    mnavMeshAgent->Resume();
    stop_ = stop;
    SetNavgationState(NavgationState::SearchPath);
    return;
  }
  engine::NavMeshPath found;
  mnavMeshAgent->CalculatePath(goal, found);
  if (found.status() != engine::NavMeshPathStatus::PathComplete) {
    engine::NavMeshHit hit;
    const int32_t area = engine::NavMesh::GetAreaFromName("Walkable");
    // The mask has one bit per area, so index 0 gives 1. Masking with 31 keeps the shift in range
    // even for a negative index. When no walkable point lies within kSampleDistance, the earlier
    // path stays in force.
    if (!engine::NavMesh::SamplePosition(goal, hit, kSampleDistance, static_cast<int32_t>(1u << (area & 31)))) return;
    mnavMeshAgent->CalculatePath(hit.position, found);
    path = found;
    hasPath_ = true;
    if (found.status() != engine::NavMeshPathStatus::PathComplete) return;
  } else {
    path = found;
    hasPath_ = true;
  }
  Apply(t, stop);
}

void NavgationMeshAgent::Apply(engine::Transform* t, float stop) {
  auto owner = self();
  mnavMeshAgent->speed = owner->move_speed();
  mnavMeshAgent->SetPath(path);
  mnavMeshAgent->Resume();
  mnavMeshAgent->stoppingDistance = stop;
  stop_ = stop;
  // If the engine agent does not accept the path, it is told to find its own way to the marker.
  // That path may stay pending for a while, which OnUpdate allows for.
  if (mnavMeshAgent->pathStatus() == engine::NavMeshPathStatus::PathInvalid) {
    mnavMeshAgent->ResetPath();
    mnavMeshAgent->SetDestination(t->position());
  }
  SetNavgationState(NavgationState::SearchPath);
}

void NavgationMeshAgent::onStopPath() {
  std::lock_guard lock(mLock);
  if (!mnavMeshAgent) return;
  mnavMeshAgent->Stop();
  SetNavgationState(NavgationState::StopPath);
}

bool NavgationMeshAgent::CheckReached() {
  std::lock_guard lock(mLock);
  if (!mnavMeshAgent) return false;
  // The pending test matters because a remaining distance means nothing until the path is known. A
  // remaining distance equal to the stopping distance counts as reached.
  return isMoving() && mnavMeshAgent->pathStatus() != engine::NavMeshPathStatus::PathInvalid &&
         !mnavMeshAgent->pathPending() && mnavMeshAgent->remainingDistance() <= mnavMeshAgent->stoppingDistance;
}

bool NavgationMeshAgent::CheckPathVaid() const {
  if (usePath) return hasPath_ && path.status() != engine::NavMeshPathStatus::PathInvalid;
  return mnavMeshAgent && mnavMeshAgent->pathStatus() != engine::NavMeshPathStatus::PathInvalid;
}

// Asks whether the point can be reached from where the agent stands, using a scratch path that
// leaves the current one alone. With no engine agent, any point passes.
bool NavgationMeshAgent::IsPointWalkable(engine::Vector3 point) {
  if (!mnavMeshAgent) return true;
  engine::NavMeshPath fresh;
  return mnavMeshAgent->CalculatePath(point, fresh) && fresh.status() == engine::NavMeshPathStatus::PathComplete;
}

void NavgationMeshAgent::OnUpdate(float deltaTime) {
  // The controller forwards the update and the registry calls it too: once a frame.
  const int32_t frame = engine::Time::frameCount();
  if (frame == steppedFrame_) return;
  steppedFrame_ = frame;
  if (!isMoving()) return;
  auto owner = self();
  if (!owner) return;
  // Pending after a fallback destination: valid once the engine agent finds it.
  const bool valid = CheckPathVaid() || (mnavMeshAgent && mnavMeshAgent->pathPending());
  // This ends the move rather than pausing it; the unit needs a new command to go on.
  if (!owner->CanMove() || !valid) {
    StopMove();
    return;
  }
  SyncTargetPoint();
  if (CheckReached() || CheckObstacled(deltaTime)) StopMove();
  // Runs after a possible stop, so the animation matches the state this frame ends in.
  SyncMoveState();
}

}  // namespace OmbrelClient::AI
