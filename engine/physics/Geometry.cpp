#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {
constexpr float kTiny = 1e-6f;

float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

// Closest points of segments p1q1 and p2q2 (after the classic construction:
// parameters s on the first and t on the second, clamped to [0, 1]).
void SegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
  float s = 0, t = 0;
  if (a <= kTiny && e <= kTiny) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= kTiny) {
    t = Clamp(f / e, 0, 1);
  } else {
    const float c = Vector3::Dot(d1, r);
    if (e <= kTiny) {
      s = Clamp(-c / a, 0, 1);
    } else {
      const float b = Vector3::Dot(d1, d2);
      const float denom = a * e - b * b;
      s = denom > kTiny ? Clamp((b * f - c * e) / denom, 0, 1) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = Clamp(-c / a, 0, 1);
      } else if (t > 1) {
        t = 1;
        s = Clamp((b - c) / a, 0, 1);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// Closest points of a segment and a box: alternating projections, which
// converge for these two convex sets; exact for a point.
void SegmentBox(Vector3 a, Vector3 b, const WorldShape& box, Vector3& onSeg, Vector3& onBox) {
  Vector3 p = (a + b) * 0.5f;
  Vector3 q = ClosestOnBox(p, box);
  for (int i = 0; i < 12; ++i) {
    p = ClosestOnSegment(q, a, b);
    const Vector3 next = ClosestOnBox(p, box);
    if ((next - q).sqrMagnitude() < kTiny * kTiny) {
      q = next;
      break;
    }
    q = next;
  }
  onSeg = p;
  onBox = q;
}

bool BoxBox(const WorldShape& A, const WorldShape& B) {
  // Separating axes: the six face normals and the nine edge cross products.
  Vector3 axes[15];
  int n = 0;
  for (int i = 0; i < 3; ++i) axes[n++] = A.axis[i];
  for (int i = 0; i < 3; ++i) axes[n++] = B.axis[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) axes[n++] = Vector3::Cross(A.axis[i], B.axis[j]);
  const Vector3 d = B.center - A.center;
  for (auto& axis : axes) {
    if (axis.sqrMagnitude() < kTiny) continue;  // parallel edges: covered by the face normals
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += A.half[i] * std::fabs(Vector3::Dot(A.axis[i], axis));
      rb += B.half[i] * std::fabs(Vector3::Dot(B.axis[i], axis));
    }
    if (std::fabs(Vector3::Dot(d, axis)) > ra + rb) return false;
  }
  return true;
}

std::optional<float> RaySphere(Vector3 o, Vector3 dir, Vector3 c, float r) {
  const Vector3 m = o - c;
  const float b = Vector3::Dot(m, dir), cc = Vector3::Dot(m, m) - r * r;
  if (cc > 0 && b > 0) return std::nullopt;
  const float disc = b * b - cc;
  if (disc < 0) return std::nullopt;
  const float t = -b - std::sqrt(disc);
  if (t < 0) return std::nullopt;
  return t;
}
}  // namespace

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  if (len2 <= kTiny) return a;
  return a + ab * Clamp(Vector3::Dot(p - a, ab) / len2, 0, 1);
}

Vector3 ClosestOnBox(Vector3 p, const WorldShape& box) {
  const Vector3 d = p - box.center;
  Vector3 q = box.center;
  for (int i = 0; i < 3; ++i) q = q + box.axis[i] * Clamp(Vector3::Dot(d, box.axis[i]), -box.half[i], box.half[i]);
  return q;
}

Closest CoreClosest(const WorldShape& a, const WorldShape& b) {
  Closest c;
  if (!a.box && !b.box) {
    SegmentSegment(a.a, a.b, b.a, b.b, c.onA, c.onB);
  } else if (!a.box) {
    SegmentBox(a.a, a.b, b, c.onA, c.onB);
  } else if (!b.box) {
    SegmentBox(b.a, b.b, a, c.onB, c.onA);
  } else {
    c.onA = ClosestOnBox(b.center, a);
    c.onB = ClosestOnBox(c.onA, b);
  }
  c.distance = Vector3::Distance(c.onA, c.onB);
  return c;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  if (a.box && b.box) return BoxBox(a, b);
  const Closest c = CoreClosest(a, b);
  return c.distance <= a.radius + b.radius;
}

std::optional<float> RayCast(Vector3 o, Vector3 dir, const WorldShape& s, Vector3& normal) {
  if (s.box) {
    // Slabs in the box's frame; a ray that starts inside does not hit.
    float tmin = -1e30f, tmax = 1e30f;
    int enter = -1;
    float enterSign = 1;
    const Vector3 m = o - s.center;
    for (int i = 0; i < 3; ++i) {
      const float oi = Vector3::Dot(m, s.axis[i]), di = Vector3::Dot(dir, s.axis[i]);
      if (std::fabs(di) < kTiny) {
        if (oi < -s.half[i] || oi > s.half[i]) return std::nullopt;
        continue;
      }
      float t1 = (-s.half[i] - oi) / di, t2 = (s.half[i] - oi) / di;
      float sign = -1;
      if (t1 > t2) {
        std::swap(t1, t2);
        sign = 1;
      }
      if (t1 > tmin) {
        tmin = t1;
        enter = i;
        enterSign = sign;
      }
      tmax = std::min(tmax, t2);
      if (tmin > tmax) return std::nullopt;
    }
    if (enter < 0 || tmin < 0) return std::nullopt;
    normal = s.axis[enter] * enterSign;
    return tmin;
  }
  // Capsule: the end spheres and the body between them.
  if (Vector3::Distance(ClosestOnSegment(o, s.a, s.b), o) < s.radius) return std::nullopt;
  std::optional<float> best;
  auto consider = [&](std::optional<float> t) {
    if (t && (!best || *t < *best)) best = t;
  };
  consider(RaySphere(o, dir, s.a, s.radius));
  consider(RaySphere(o, dir, s.b, s.radius));
  const Vector3 axis = s.b - s.a;
  const float len = axis.magnitude();
  if (len > kTiny) {
    const Vector3 u = axis * (1.0f / len);
    const Vector3 m = o - s.a;
    const Vector3 dp = dir - u * Vector3::Dot(dir, u), mp = m - u * Vector3::Dot(m, u);
    const float a = Vector3::Dot(dp, dp), b = Vector3::Dot(mp, dp), c = Vector3::Dot(mp, mp) - s.radius * s.radius;
    const float disc = b * b - a * c;
    if (a > kTiny && disc >= 0) {
      const float t = (-b - std::sqrt(disc)) / a;
      const float along = Vector3::Dot(m + dir * t, u);
      if (t >= 0 && along >= 0 && along <= len) consider(t);
    }
  }
  if (best) {
    const Vector3 p = o + dir * *best;
    normal = (p - ClosestOnSegment(p, s.a, s.b)).normalized();
  }
  return best;
}

Vector3 PushOut(const WorldShape& mover, const WorldShape& obstacle, Vector3& normal) {
  const Closest c = CoreClosest(mover, obstacle);
  const float need = mover.radius + obstacle.radius;
  if (c.distance >= need) return Vector3::zero;
  if (c.distance > kTiny) {
    normal = (c.onA - c.onB) * (1.0f / c.distance);
    return normal * (need - c.distance);
  }
  if (obstacle.box) {
    // The mover's core point lies inside the box: out through the nearest face.
    const Vector3 d = c.onA - obstacle.center;
    float best = 1e30f;
    for (int i = 0; i < 3; ++i) {
      const float l = Vector3::Dot(d, obstacle.axis[i]);
      const float plus = obstacle.half[i] - l, minus = obstacle.half[i] + l;
      if (plus < best) {
        best = plus;
        normal = obstacle.axis[i];
      }
      if (minus < best) {
        best = minus;
        normal = obstacle.axis[i] * -1.0f;
      }
    }
    return normal * (best + need);
  }
  // Crossing cores: apart horizontally, from the obstacle's middle.
  Vector3 away = (mover.a + mover.b) * 0.5f - (obstacle.a + obstacle.b) * 0.5f;
  away.y = 0;
  normal = away.sqrMagnitude() > kTiny ? away.normalized() : Vector3::right;
  return normal * need;
}

Bounds ShapeBounds(const WorldShape& s) {
  Bounds b;
  if (s.box) {
    Vector3 ext;
    for (int i = 0; i < 3; ++i)
      ext = ext + Vector3(std::fabs(s.axis[i].x), std::fabs(s.axis[i].y), std::fabs(s.axis[i].z)) * s.half[i];
    b.SetMinMax(s.center - ext, s.center + ext);
  } else {
    const Vector3 r(s.radius, s.radius, s.radius);
    b.SetMinMax(Vector3::Min(s.a, s.b) - r, Vector3::Max(s.a, s.b) + r);
  }
  return b;
}

}  // namespace engine::physics
