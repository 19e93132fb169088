/*
 * Answers containment, overlap, ray and distance queries for a box stored as centre and half-size,
 * and grows it. Queries derive the min and max corners first and then work axis by axis. Growing
 * to hold a point goes back through SetMinMax, which moves the centre, while Expand changes only
 * the extents.
 */
#include "engine/math/Bounds.h"

#include <utility>

#include "engine/math/Ray.h"

namespace engine {

bool Bounds::Contains(Vector3 p) const {
  Vector3 mn = min(), mx = max();
  return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

// Two opposite corners are enough, because the box is axis-aligned.
void Bounds::Encapsulate(const Bounds& other) {
  Encapsulate(other.center - other.extents);
  Encapsulate(other.center + other.extents);
}

void Bounds::Expand(float amount) {
  float half = amount * 0.5f;
  extents += Vector3(half, half, half);
}

void Bounds::Expand(Vector3 amount) { extents += amount * 0.5f; }

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 amn = min(), amx = max(), bmn = o.min(), bmx = o.max();
  return amn.x <= bmx.x && amx.x >= bmn.x && amn.y <= bmx.y && amx.y >= bmn.y && amn.z <= bmx.z && amx.z >= bmn.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // Slab test: the entry distance is the latest entry over the three axes.
  Vector3 o = ray.origin(), d = ray.direction(), mn = min(), mx = max();
  float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    float oa = o[axis], da = d[axis];
    // A ray parallel to this slab would divide by zero, so the origin alone decides: outside is a
    // miss, inside leaves the interval as it was.
    if (da == 0.0f) {
      if (oa < mn[axis] || oa > mx[axis]) {
        distance = 0.0f;
        return false;
      }
      continue;
    }
    float t1 = (mn[axis] - oa) / da, t2 = (mx[axis] - oa) / da;
    // A negative direction meets the max face first.
    if (t1 > t2) std::swap(t1, t2);
    tNear = Mathf::Max(tNear, t1);
    tFar = Mathf::Min(tFar, t2);
    // A negative tFar means the box lies behind the origin.
    if (tNear > tFar || tFar < 0.0f) {
      distance = 0.0f;
      return false;
    }
  }
  distance = tNear > 0.0f ? tNear : 0.0f;
  return true;
}

bool Bounds::IntersectRay(const Ray& ray) const {
  float d;
  return IntersectRay(ray, d);
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
  Vector3 mn = min(), mx = max();
  return {Mathf::Clamp(p.x, mn.x, mx.x), Mathf::Clamp(p.y, mn.y, mx.y), Mathf::Clamp(p.z, mn.z, mx.z)};
}

float Bounds::SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

}  // namespace engine
