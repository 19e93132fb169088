#pragma once
// NavMesh: the navigation world of the current engine: the loaded meshes and
// the queries over them. The mesh added last answers the queries (a scene's
// surface laid over a default ground); removing it makes the one before answer
// again. Every change of the loaded meshes counts up `version`, by which
// agents know to find their paths again. The mesh that answers has the holes
// of the carving obstacles cut into it (NavMeshCarving, NavMeshObstacle);
// each change of the holes counts up `version` too.
//
// Queries (area masks are bits of area indices; AllAreas takes every area):
// - CalculatePath: from source to target. Each end is taken to the mesh
//   within kEndExtents (horizontally; kEndHeight vertically); an end with no
//   polygon there gives false and an invalid path. A path whose end point
//   lies on the target (within kOnTarget over the ground) is complete; one
//   that stops short of the target (cut off, or the target beside the mesh)
//   is partial and ends at the reachable point nearest the target. The
//   answers of the latest queries over the answering mesh are kept: the same
//   query again (the same bits of its ends and mask) gives the kept answer.
// - SamplePosition: the point of the mesh nearest to a point within
//   maxDistance (straight-line), on the mask's areas.
// - GetAreaFromName: "Walkable" 0, "Not Walkable" 1, "Jump" 2, else -1.
// Main thread; NoEngineException without an engine.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshTypes.h"

namespace engine {

class NavMesh {
 public:
  static constexpr int32_t AllAreas = -1;
  static constexpr float kEndExtents = 1.0f;
  static constexpr float kEndHeight = 2.0f;
  static constexpr float kOnTarget = 0.05f;

  // Loads a mesh; answers its id for Remove.
  static int32_t Add(std::shared_ptr<NavMeshData> data);
  static void Remove(int32_t id);
  static void Clear();
  // The mesh that answers, or null.
  static std::shared_ptr<NavMeshData> Active();
  static uint64_t version();

  static bool CalculatePath(Vector3 source, Vector3 target, int32_t areaMask, NavMeshPath& path);
  static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int32_t areaMask);
  static int32_t GetAreaFromName(std::string_view areaName);

  // Against a given mesh (tools, benches).
  static bool CalculatePath(const NavMeshData& data, Vector3 source, Vector3 target, int32_t areaMask,
                            NavMeshPath& path);
  static bool SamplePosition(const NavMeshData& data, Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                             int32_t areaMask);
};

}  // namespace engine
