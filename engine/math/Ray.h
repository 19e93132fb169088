#pragma once
// Half-line from an origin along a unit direction.
#include "engine/math/Vector3.h"

namespace engine {

class Ray {
 public:
  constexpr Ray() = default;
  // The direction is normalised (a zero direction stays zero).
  Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(Vector3::Normalize(direction)) {}

  Vector3 origin() const { return origin_; }
  void set_origin(Vector3 v) { origin_ = v; }
  Vector3 direction() const { return direction_; }
  void set_direction(Vector3 v) { direction_ = Vector3::Normalize(v); }

  // The point distance units along the ray.
  Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

 private:
  Vector3 origin_;
  Vector3 direction_;
};

}  // namespace engine
