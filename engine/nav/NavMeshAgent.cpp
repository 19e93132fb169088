/*
 * Walks a transform along the corners of a navigation path. Setting a destination only marks a
 * search as pending; the next Update runs it, searches again or gives the path up when the mesh
 * version has moved on, and then takes one step. corner_ is the index of the next corner to reach,
 * and pace_ carries the speed between frames.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

bool NavMeshAgent::isOnNavMesh() const {
  NavMeshHit hit;
  return transform() && NavMesh::SamplePosition(transform()->position(), hit, NavMesh::kEndHeight, areaMask);
}

// True means only that the agent stands on the mesh; whether the target can be reached shows in
// pathStatus after the next Update.
bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!isOnNavMesh()) return false;
  destination_ = target;
  pending_ = true;
  return true;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
  if (path.status() == NavMeshPathStatus::PathInvalid || path.corners().empty()) return false;
  path_ = path;
  // Corner 0 is where the path starts, so walking heads for corner 1.
  corner_ = 1;
  destination_ = path.corners().back();
  pending_ = false;
  invalid_ = false;
  version_ = NavMesh::version();
  return true;
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
  if (!transform()) {
    path.ClearCorners();
    return false;
  }
  return NavMesh::CalculatePath(transform()->position(), target, areaMask, path);
}

void NavMeshAgent::Stop() {
  // The path is kept, and Update holds the agent still while this is set.
  isStopped_ = true;
  velocity_ = Vector3{};
  pace_ = 0;
}

void NavMeshAgent::ResetPath() {
  path_.ClearCorners();
  corner_ = 1;
  pending_ = false;
  invalid_ = false;
  velocity_ = Vector3{};
  pace_ = 0;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  if (invalid_ || path_.corners().empty()) return NavMeshPathStatus::PathInvalid;
  return path_.status();
}

float NavMeshAgent::remainingDistance() const {
  // The old path says nothing about the new destination, so a caller testing for arrival must not
  // see a small distance.
  if (pending_) return std::numeric_limits<float>::infinity();
  if (path_.corners().empty() || !transform()) return 0;
  const auto& c = path_.corners();
  Vector3 at = transform()->position();
  float total = 0;
  // After the last corner corner_ equals the size; the clamp then measures to the last corner. The
  // empty path returned above, so size() - 1 cannot wrap.
  for (size_t i = std::min(corner_, c.size() - 1); i < c.size(); ++i) {
    total += Vector3::Distance(at, c[i]);
    at = c[i];
  }
  return total;
}

void NavMeshAgent::FindPath() {
  pending_ = false;
  NavMeshPath p;
  CalculatePath(destination_, p);
  // Saved because SetPath overwrites destination_ with the path's last corner.
  const Vector3 dest = destination_;
  if (p.status() == NavMeshPathStatus::PathInvalid) {
    path_.ClearCorners();
    invalid_ = true;
  } else {
    SetPath(p);
  }
  destination_ = dest;  // the asked point, also when the path ends short of it
  // Set here for the failed search too, which does not pass through SetPath.
  version_ = NavMesh::version();
}

void NavMeshAgent::Update() {
  if (pending_) FindPath();
  else if (hasPath() && version_ != NavMesh::version()) {
    if (autoRepath) FindPath();
    else invalid_ = true;
  }
  if (isStopped_ || invalid_ || !hasPath()) {
    velocity_ = Vector3{};
    pace_ = 0;
    return;
  }
  Walk(Time::deltaTime());
}

void NavMeshAgent::Walk(float dt) {
  Transform* t = transform();
  // A zero dt would also divide by zero in the velocity below.
  if (!t || dt <= 0) return;
  const auto& c = path_.corners();
  const float left = remainingDistance() - stoppingDistance;
  if (left <= 0) {
    velocity_ = Vector3{};
    pace_ = 0;
    return;
  }
  pace_ = std::min(speed, pace_ + acceleration * dt);
  // Slow down to halt at the stopping distance: v^2 = 2 a d.
  if (autoBraking && acceleration > 0) pace_ = std::min(pace_, std::sqrt(2 * acceleration * left));
  // Capped by left, so even without braking a long frame cannot carry the agent past the stopping
  // distance.
  float step = std::min(pace_ * dt, left);
  Vector3 at = t->position();
  const Vector3 start = at;
  // One step may pass several corners: with 3 to go and corners 1 and then 5 further on, it
  // reaches the first and covers 2/5 of the next stretch.
  while (step > 0 && corner_ < c.size()) {
    const Vector3 to = c[corner_];
    const float d = Vector3::Distance(at, to);
    if (d <= step) {
      at = to;
      step -= d;
      ++corner_;
    } else {
      at = at + (to - at) * (step / d);
      step = 0;
    }
  }
  t->set_position(at);
  // Taken from the straight line actually moved, so it is below pace_ when the step rounds a
  // corner.
  velocity_ = (at - start) * (1.0f / dt);
  // Height is dropped so slopes do not tilt the agent, and the threshold skips directions too
  // short to face.
  Vector3 flat{velocity_.x, 0, velocity_.z};
  if (updateRotation && flat.sqrMagnitude() > 1e-8f)
    t->set_rotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(flat), angularSpeed * dt));
}

}  // namespace engine
