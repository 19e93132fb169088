#pragma once
// Axis-aligned box given by its centre and half-size (extents).
#include "engine/math/Vector3.h"

namespace engine {

class Ray;

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // size is the full edge lengths.
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr void set_size(Vector3 v) { extents = v * 0.5f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void set_min(Vector3 v) { SetMinMax(v, max()); }
  constexpr void set_max(Vector3 v) { SetMinMax(min(), v); }
  constexpr void SetMinMax(Vector3 mn, Vector3 mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }

  // Inclusive of the faces.
  bool Contains(Vector3 point) const;
  // Grows to hold the point or the other box.
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  // Grows every edge by amount (extents by half of it).
  void Expand(float amount);
  void Expand(Vector3 amount);
  // True when the boxes touch or overlap.
  bool Intersects(const Bounds& other) const;
  // Distance along the ray to the first point of the box (0 when the ray
  // starts inside); false when the ray misses.
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const;
  // The point of the box nearest to point (point itself when inside).
  Vector3 ClosestPoint(Vector3 point) const;
  float SqrDistance(Vector3 point) const;

  friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
};

}  // namespace engine
