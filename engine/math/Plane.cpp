/*
 * Builds planes from a normal and a point or from three points, and answers side and ray queries.
 * The constructors with arguments normalise the normal, which makes GetDistanceToPoint a true
 * length.
 */
#include "engine/math/Plane.h"

namespace engine {

Plane::Plane(Vector3 inNormal, Vector3 inPoint) { SetNormalAndPosition(inNormal, inPoint); }

Plane::Plane(Vector3 inNormal, float d) : normal(Vector3::Normalize(inNormal)), distance(d) {}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c) { Set3Points(a, b, c); }

void Plane::SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) {
  normal = Vector3::Normalize(inNormal);
  // Uses the stored unit normal: up * 3 through (5, 2, -1) gives -2, not -6.
  distance = -Vector3::Dot(normal, inPoint);
}

void Plane::Set3Points(Vector3 a, Vector3 b, Vector3 c) {
  normal = Vector3::Normalize(Vector3::Cross(b - a, c - a));
  distance = -Vector3::Dot(normal, a);
}

Plane Plane::flipped() const {
  Plane p = *this;
  p.Flip();
  return p;
}

bool Plane::SameSide(Vector3 a, Vector3 b) const {
  float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
  // A point on the plane counts with the negative side, as in GetSide.
  return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float vdot = Vector3::Dot(ray.direction(), normal);
  float ndot = -Vector3::Dot(ray.origin(), normal) - distance;
  if (Mathf::Approximately(vdot, 0.0f)) {
    enter = 0.0f;
    return false;
  }
  // From height 10 straight down onto y = 0: -10 / -1 = 10.
  enter = ndot / vdot;
  return enter > 0.0f;
}

}  // namespace engine
