#pragma once
// The navigation bake of a scene file: every non-trigger box collider of the
// scene is geometry (placed through its object's and its parents' position,
// rotation and scale); the tops of boxes on the layer "Ground" are walkable
// ground, everything else solid. Recast builds the mesh (NavMeshData::Bake) and the
// baked form is written into the scene's top-level object "NavMesh" as its
// engine.NavMeshSurface component (the object is added at the end when
// missing; its other content is kept). Current tells whether a scene's stored
// form is what a bake gives now. Failures (no geometry, a malformed file, a
// refused bake) answer false with a reason. Any thread.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/nav/NavMeshData.h"

namespace ombrel::tools {

class NavBake {
 public:
  using Json = nlohmann::ordered_json;
  static constexpr const char* kObject = "NavMesh";
  static constexpr const char* kSurface = "engine.NavMeshSurface";

  // The geometry of the scene's boxes.
  static bool Collect(const Json& scene, engine::NavMeshBuildInput& out, std::string& error);
  static bool Bake(Json& scene, std::string& error);
  static bool Current(const Json& scene, bool& current, std::string& error);
  static Json ToJson(const engine::BakedNavMesh& baked);
};

}  // namespace ombrel::tools
