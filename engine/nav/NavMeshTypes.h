#pragma once
// The navigation mesh's plain types: a path's status and corners, a sampled
// point, the agents' avoidance levels and the area names.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// Complete: the path reaches its target. Partial: it ends at the reachable
// point nearest the target. Invalid: there is no path (an end off the mesh).
enum class NavMeshPathStatus : int32_t { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// Stored for callers that set it; agents of radius 0 avoid nothing whatever the level.
enum class ObstacleAvoidanceType : int32_t {
  NoObstacleAvoidance = 0,
  LowQualityObstacleAvoidance = 1,
  MedQualityObstacleAvoidance = 2,
  GoodQualityObstacleAvoidance = 3,
  HighQualityObstacleAvoidance = 4,
};

class NavMeshPath {
 public:
  NavMeshPathStatus status() const { return status_; }
  // The turning points from the start to the end, both included.
  const std::vector<Vector3>& corners() const { return corners_; }
  void ClearCorners() {
    corners_.clear();
    status_ = NavMeshPathStatus::PathInvalid;
  }
  // Length along the corners.
  float Length() const;

 private:
  friend class NavMesh;
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> corners_;
};

struct NavMeshHit {
  Vector3 position;
  float distance = 0;
  int32_t mask = 0;  // 1 << the area of the polygon found
  bool hit = false;
};

}  // namespace engine
