#pragma once
// NavMeshData: one navigation mesh, ready for queries (Detour), and its baked
// form, the polygons that Recast builds from walkable geometry.
//
// Bake turns triangles into the baked form: triangles of a walkable area that
// are flat enough become ground, the others (area kNotWalkable) are solid and
// only block; the agent's radius is kept clear of every edge and of solid
// geometry taller than the climb. The baked form is plain numbers (kept in a
// scene by NavMeshSurface) and FromBaked makes the queryable mesh from it.
// Polygons carry their area index (0 "Walkable", 1 "Not Walkable", 2 "Jump",
// named by NavMesh::GetAreaFromName); queries take a mask of area bits.
//
// Failures: Bake answers false with a reason (no walkable triangle, a grid
// of more than 4e7 cells, a malformed input, Recast refusing); FromBaked
// throws FormatException for a malformed baked form. Any thread; a mesh is
// not shared between threads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

class dtNavMesh;
class dtNavMeshQuery;
struct rcPolyMesh;

namespace engine {

struct NavMeshBuildSettings {
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  float agentHeight = 2.0f;
  float agentRadius = 0.4f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
  int32_t regionMinSize = 8;
  int32_t regionMergeSize = 20;
  float edgeMaxLength = 12.0f;
  float edgeMaxError = 1.3f;
};

struct NavMeshBuildInput {
  std::vector<Vector3> vertices;
  std::vector<int32_t> triangles;  // three corners a triangle
  std::vector<int32_t> areas;      // one a triangle: an area index, or kNotWalkable
};

// The polygon mesh in Recast's quantised form: corners on the cell grid from
// bmin, polygons of maxVertsPerPoly corners followed by as many neighbour
// entries (0xffff for none), one area index a polygon.
struct BakedNavMesh {
  Vector3 bmin, bmax;
  float cellSize = 0.2f, cellHeight = 0.1f;
  float walkableHeight = 2, walkableRadius = 0.4f, walkableClimb = 0.4f;
  int32_t maxVertsPerPoly = 6;
  std::vector<int32_t> vertices;
  std::vector<int32_t> polygons;
  std::vector<int32_t> areas;
  bool operator==(const BakedNavMesh&) const = default;
};

class NavMeshData {
 public:
  static constexpr int32_t kWalkable = 0;
  static constexpr int32_t kNotWalkable = 1;

  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  static bool Bake(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings, BakedNavMesh& out,
                   std::string& error);
  static std::shared_ptr<NavMeshData> FromBaked(const BakedNavMesh& baked);
  // One walkable rectangle at height y, centred on (cx, cz): no Recast pass.
  static std::shared_ptr<NavMeshData> FlatGround(float cx, float cz, float sizeX, float sizeZ, float y = 0);
  // The baked form of a Recast polygon mesh with the agent settings it was
  // built for (the bake and the carving's rebuild share it).
  static BakedNavMesh FromPolyMesh(const rcPolyMesh& m, float walkableHeight, float walkableRadius,
                                   float walkableClimb);

  const dtNavMesh* mesh() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }
  int32_t polygonCount() const { return polygons_; }
  // The baked form the mesh was made from (carving rebuilds from it).
  const BakedNavMesh& baked() const { return baked_; }

 private:
  NavMeshData() = default;
  static std::shared_ptr<NavMeshData> FromBakedUnchecked(const BakedNavMesh& baked);
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  int32_t polygons_ = 0;
  BakedNavMesh baked_;
};

}  // namespace engine
