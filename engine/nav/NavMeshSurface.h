#pragma once
// NavMeshSurface: a scene's baked navigation mesh. While enabled its mesh is
// loaded into the navigation world (NavMesh) and answers the queries; when it
// is disabled or destroyed the mesh goes. The fields are the baked form
// (BakedNavMesh), written by the bake tool from the scene's walkable geometry.
// A malformed form logs an error naming the object and loads nothing. Main thread.
#include "engine/nav/NavMeshData.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class NavMeshSurface : public Behaviour {
 public:
  BakedNavMesh baked;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  bool loaded() const { return id_ != 0; }

 private:
  int32_t id_ = 0;
};

// Registers the navigation components with the type registry (engine start).
void RegisterNavTypes();

}  // namespace engine
