#pragma once
// Plane of the points p with Dot(normal, p) + distance == 0.
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
  Vector3 normal;
  float distance = 0.0f;

  constexpr Plane() = default;
  // Through inPoint with the (normalised) normal.
  Plane(Vector3 inNormal, Vector3 inPoint);
  // With the (normalised) normal at signed distance d: Dot(normal, p) + d == 0.
  Plane(Vector3 inNormal, float d);
  // Through three points; the normal follows a, b, c clockwise seen from its tip.
  Plane(Vector3 a, Vector3 b, Vector3 c);

  void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint);
  void Set3Points(Vector3 a, Vector3 b, Vector3 c);
  void Flip() { normal = -normal; distance = -distance; }
  Plane flipped() const;
  void Translate(Vector3 translation) { distance += Vector3::Dot(normal, translation); }

  // Signed: positive on the side the normal points to.
  float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
  bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
  bool SameSide(Vector3 a, Vector3 b) const;
  Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }
  // enter is the distance along the ray to the plane (negative when the
  // plane lies behind the ray, 0 when the ray runs parallel to it); true
  // only for a crossing ahead of the origin.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
