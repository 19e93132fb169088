/*
 * Holds the Vector4 operations that can throw or need a branch against dividing by zero.
 */
#include "engine/math/Vector4.h"

#include "engine/base/Exceptions.h"

namespace engine {

float Vector4::operator[](int index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw ArgumentOutOfRangeException("Invalid Vector4 index!");
  }
}

float& Vector4::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw ArgumentOutOfRangeException("Invalid Vector4 index!");
  }
}

Vector4 Vector4::Normalize(Vector4 v) {
  float mag = v.magnitude();
  // A NaN magnitude fails the comparison too and gives zero.
  return mag > kEpsilon ? v / mag : zero;
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
  Vector4 to = target - current;
  float sqDist = to.sqrMagnitude();
  // Equal points return before the division by their distance. The sign is tested because squaring
  // loses it: a negative delta moves away from the target instead of snapping to it.
  if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + to / std::sqrt(sqDist) * maxDistanceDelta;
}

}  // namespace engine
