#pragma once
// MeshFilter: hands a mesh to the object's other components (a convex mesh
// collider takes it as its shared mesh). `sharedMesh` is the mesh itself;
// clones of a template share it. Main thread.
#include "engine/physics/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
 public:
  Ref<Mesh> sharedMesh;
  // The filter's mesh (the shared one: meshes are not copied per object).
  const Ref<Mesh>& mesh() const { return sharedMesh; }
  void set_mesh(const Ref<Mesh>& m) { sharedMesh = m; }
};

}  // namespace engine
