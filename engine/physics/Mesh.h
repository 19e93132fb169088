#pragma once
// Mesh: triangle geometry in an object's own frame (vertex positions and
// triangle corner indices, three per triangle). The physics world reads it
// for convex mesh colliders; nothing is drawn. A mesh is a shared engine
// object: filters and colliders that name the same mesh see its changes.
// In templates a mesh is written in place, {"vertices": [[x, y, z], ...],
// "triangles": [i, j, k, ...]} (MeshFilter.h). Main thread.
#include <cstdint>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Variant.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh : public Object {
 public:
  Mesh() = default;

  std::vector<Vector3> vertices;
  std::vector<int32_t> triangles;

  int32_t vertexCount() const { return static_cast<int32_t>(vertices.size()); }
  // The box around the vertices (empty at the origin for no vertex).
  Bounds bounds() const;

  // A new mesh from its template form; FormatException for a malformed one
  // (not a map, a vertex that is no vector, a count of corners that is not a
  // multiple of three, or a corner outside the vertices).
  static Ref<Mesh> FromVariant(const Variant& v);
  Variant ToVariant() const;
};

}  // namespace engine
