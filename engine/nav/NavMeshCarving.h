#pragma once
// NavMeshCarving: the navigation world's holes cut by carving obstacles
// (NavMeshObstacle). The mesh that answers the queries is the loaded one
// with the holes of every obstacle that carves now; it is rebuilt from the
// loaded mesh's baked form whenever the set of holes changes (an obstacle
// appears, goes, moves or changes size), and each rebuild counts up
// `version`. The rebuild lays the baked polygons back onto Recast's grid
// (a cell is ground when its centre lies on a polygon), clears the cells
// within each hole's radius plus the agent radius, and builds the polygons
// again without further erosion, so the ground outside the holes stays as
// baked (up to Recast's edge simplification). Everything carved away gives
// no mesh at all. Main thread; NoEngineException without an engine.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

class NavMeshObstacle;

struct NavMeshHole {
  Vector3 bottom;
  float radius = 0;
  float height = 0;
  bool operator==(const NavMeshHole&) const = default;
};

class NavMeshCarving {
 public:
  static void Add(NavMeshObstacle* obstacle);
  static void Remove(NavMeshObstacle* obstacle);
  // The mesh that answers for the loaded mesh `base`: base itself without
  // holes, else its carved form (null when nothing is left).
  static std::shared_ptr<NavMeshData> Carved(const std::shared_ptr<NavMeshData>& base);
  // Counts up at each rebuild of the carved form.
  static uint64_t version(const std::shared_ptr<NavMeshData>& base);

  // The carved form of a baked mesh; false when no ground is left.
  static bool Carve(const BakedNavMesh& base, const std::vector<NavMeshHole>& holes, BakedNavMesh& out);
};

}  // namespace engine
