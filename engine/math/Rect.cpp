/*
 * Holds the Rect operations that accept negative sizes on request, by reordering copies so the
 * rectangle itself never changes, and the mapping between points and normalised coordinates.
 */
#include "engine/math/Rect.h"

namespace engine {

namespace {

// Gives the same area with non-negative size: (40, 60, -30, -40) becomes (10, 20, 30, 40). The
// corner must move before the sign flips, as it needs the negative size.
Rect Ordered(Rect r) {
  if (r.width < 0.0f) {
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0.0f) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r;
}

}  // namespace

bool Rect::Contains(Vector3 p, bool allowInverse) const {
  Vector2 q(p.x, p.y);
  return allowInverse ? Ordered(*this).Contains(q) : Contains(q);
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
  Rect a = *this, b = other;
  if (allowInverse) {
    a = Ordered(a);
    b = Ordered(b);
  }
  // Touching edges do not count, but a zero-size rectangle strictly inside the other does.
  return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

Vector2 Rect::NormalizedToPoint(const Rect& r, Vector2 normalized) {
  return {Mathf::Lerp(r.x, r.xMax(), normalized.x), Mathf::Lerp(r.y, r.yMax(), normalized.y)};
}

Vector2 Rect::PointToNormalized(const Rect& r, Vector2 point) {
  return {Mathf::InverseLerp(r.x, r.xMax(), point.x), Mathf::InverseLerp(r.y, r.yMax(), point.y)};
}

}  // namespace engine
