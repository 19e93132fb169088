/*
 * Answers contact, ray and bounds questions about world shapes. Spheres and capsules are treated
 * as a core, a point or segment, with a radius around it: the closest points of two cores are
 * found first and the radii are added afterwards. CoreClosest picks the method for the pair, with
 * an iterative search whenever a hull is involved, and Overlap and PushOut build on its result.
 * Those entry points turn empty shapes away before the core routines run. There is no shared
 * state; results depend on the arguments alone.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {
// Compared with squared lengths in some places, where it means a length of 0.001, and with plain
// lengths or determinants in others.
constexpr float kTiny = 1e-6f;

float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

// Closest points of segments p1q1 and p2q2 (after the classic construction:
// parameters s on the first and t on the second, clamped to [0, 1]).
void SegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
  float s = 0, t = 0;
  // Zero-length segments are points and are split off first, because the formulas below divide by
  // the squared lengths a and e.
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
      // Parallel segments have no single closest pair, so s starts at 0 and t is derived from it.
      s = denom > kTiny ? Clamp((b * f - c * e) / denom, 0, 1) : 0.0f;
      // The best t for this s; when it leaves [0, 1] it is clamped and s is computed again for
      // that end. For (0,0,0)-(1,0,0) and (3,1,0)-(3,2,0), s is 1 and t is -1, so t becomes 0 and
      // the pair is (1,0,0) and (3,1,0).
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
    // Stops once the box point has settled; otherwise the loop ends after twelve rounds with the
    // latest pair.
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
      // Half the length of each box's shadow on the axis. The axis need not be unit length, since
      // both shadows and the centre distance are stretched by the same factor.
      ra += A.half[i] * std::fabs(Vector3::Dot(A.axis[i], axis));
      rb += B.half[i] * std::fabs(Vector3::Dot(B.axis[i], axis));
    }
    if (std::fabs(Vector3::Dot(d, axis)) > ra + rb) return false;
  }
  return true;
}

// `dir` must have unit length, as the quadratic leaves out its squared length. From (0,0,-5) along
// +z at a unit sphere in the origin, b is -5, cc is 24 and disc is 1, so the hit is at 5 - 1 = 4.
std::optional<float> RaySphere(Vector3 o, Vector3 dir, Vector3 c, float r) {
  const Vector3 m = o - c;
  const float b = Vector3::Dot(m, dir), cc = Vector3::Dot(m, m) - r * r;
  // Outside the sphere and heading away from it.
  if (cc > 0 && b > 0) return std::nullopt;
  const float disc = b * b - cc;
  if (disc < 0) return std::nullopt;
  const float t = -b - std::sqrt(disc);
  // A negative entry distance means the ray starts inside, which is not a hit.
  if (t < 0) return std::nullopt;
  return t;
}

// ---- GJK: closest points of two convex cores, for pairs with a hull.

struct D3 {
  double x = 0, y = 0, z = 0;
};
D3 ToD(Vector3 v) { return {v.x, v.y, v.z}; }
D3 Sub(D3 a, D3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double DotD(D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The support point of a shape's core (radius left out) along d.
Vector3 CoreSupport(const WorldShape& s, Vector3 d) {
  if (s.hull) {
    Vector3 best = s.points.front();
    float bestDot = Vector3::Dot(best, d);
    for (const Vector3& p : s.points) {
      const float t = Vector3::Dot(p, d);
      if (t > bestDot) bestDot = t, best = p;
    }
    return best;
  }
  if (s.box) {
    Vector3 p = s.center;
    // The farthest corner: on each axis the side that faces d.
    for (int i = 0; i < 3; ++i) p = p + s.axis[i] * (Vector3::Dot(d, s.axis[i]) >= 0 ? s.half[i] : -s.half[i]);
    return p;
  }
  return Vector3::Dot(d, s.b - s.a) > 0 ? s.b : s.a;
}

struct SimplexPoint {
  Vector3 w, a, b;  // w = a - b
};

// The point of the affine hull of pts[idx[0..k]] nearest the origin, as
// barycentric weights; false when the points are degenerate.
bool AffineNearest(const SimplexPoint* pts, const int* idx, int k, double* lambda) {
  const D3 p0 = ToD(pts[idx[0]].w);
  if (k == 1) {
    lambda[0] = 1;
    return true;
  }
  const int m = k - 1;
  double g[3][4] = {};
  D3 e[3];
  for (int i = 0; i < m; ++i) e[i] = Sub(ToD(pts[idx[i + 1]].w), p0);
  double scale = 0;
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < m; ++j) g[i][j] = DotD(e[i], e[j]);
    g[i][m] = -DotD(e[i], p0);
    scale = std::max(scale, g[i][i]);
  }
  // Gaussian elimination with partial pivoting.
  for (int c = 0; c < m; ++c) {
    int piv = c;
    for (int r = c + 1; r < m; ++r)
      if (std::fabs(g[r][c]) > std::fabs(g[piv][c])) piv = r;
    // The pivot is judged relative to the longest squared edge, so the test works alike for small
    // and large shapes. Failure means that the edges are not independent, such as three points on
    // a line.
    if (std::fabs(g[piv][c]) <= 1e-12 * std::max(scale, 1e-30)) return false;
    if (piv != c)
      for (int j = 0; j <= m; ++j) std::swap(g[c][j], g[piv][j]);
    // Rows above the pivot are cleared as well, so each unknown can be read off without back
    // substitution.
    for (int r = 0; r < m; ++r) {
      if (r == c) continue;
      const double f = g[r][c] / g[c][c];
      for (int j = c; j <= m; ++j) g[r][j] -= f * g[c][j];
    }
  }
  double sum = 0;
  for (int i = 0; i < m; ++i) {
    lambda[i + 1] = g[i][m] / g[i][i];
    sum += lambda[i + 1];
  }
  lambda[0] = 1 - sum;
  return true;
}

// Reduces the simplex to the face whose points carry the nearest point of its
// hull to the origin; returns that point's squared distance.
double NearestOnSimplex(SimplexPoint* pts, int& n, Vector3& onA, Vector3& onB) {
  double best = -1;
  int bestIdx[4] = {};
  double bestLambda[4] = {};
  int bestK = 0;
  // Each mask selects one non-empty subset of the points, at most 15 for a tetrahedron, so
  // corners, edges, faces and the inside are all tried.
  for (int mask = 1; mask < (1 << n); ++mask) {
    int idx[4];
    int k = 0;
    for (int i = 0; i < n; ++i)
      if (mask & (1 << i)) idx[k++] = i;
    double lambda[4];
    if (!AffineNearest(pts, idx, k, lambda)) continue;
    bool inside = true;
    // A negative weight puts the point outside this face; the small tolerance allows for rounding
    // at its border.
    for (int i = 0; i < k; ++i) inside = inside && lambda[i] >= -1e-9;
    if (!inside) continue;
    D3 v;
    for (int i = 0; i < k; ++i) {
      const D3 w = ToD(pts[idx[i]].w);
      v.x += lambda[i] * w.x, v.y += lambda[i] * w.y, v.z += lambda[i] * w.z;
    }
    const double d2 = DotD(v, v);
    if (best < 0 || d2 < best) {
      best = d2, bestK = k;
      for (int i = 0; i < k; ++i) bestIdx[i] = idx[i], bestLambda[i] = lambda[i];
    }
  }
  if (best < 0) {  // every face degenerate: keep the newest point
    pts[0] = pts[n - 1];
    n = 1;
    onA = pts[0].a, onB = pts[0].b;
    return Vector3::Dot(pts[0].w, pts[0].w);
  }
  Vector3 a, b;
  SimplexPoint kept[4];
  // The weights found for the difference points also apply to the points on A and B they came
  // from, which yields the closest point on each shape.
  for (int i = 0; i < bestK; ++i) {
    kept[i] = pts[bestIdx[i]];
    a = a + kept[i].a * static_cast<float>(bestLambda[i]);
    b = b + kept[i].b * static_cast<float>(bestLambda[i]);
  }
  // Copied through `kept` so that no point is overwritten before it has been read.
  for (int i = 0; i < bestK; ++i) pts[i] = kept[i];
  n = bestK;
  onA = a, onB = b;
  return best;
}

// Walks the difference A - B towards the origin, whose distance to it is the distance between the
// cores. Neither shape may be a hull without points.
Closest GjkClosest(const WorldShape& A, const WorldShape& B) {
  // Takes A against d and B along d, so w is the point of the difference lying farthest towards
  // the origin when d is the current nearest vector.
  auto support = [&](Vector3 d) {
    SimplexPoint p;
    p.a = CoreSupport(A, d * -1.0f);
    p.b = CoreSupport(B, d);
    p.w = p.a - p.b;
    return p;
  };
  SimplexPoint pts[4];
  int n = 1;
  pts[0] = support(Vector3::right);
  Closest c{pts[0].a, pts[0].b, 0};
  Vector3 v = pts[0].w;
  double v2 = Vector3::Dot(v, v);
  for (int iter = 0; iter < 64 && v2 > 1e-12; ++iter) {
    const SimplexPoint w = support(v);
    // No support point farther along -v than the current one: converged.
    if (v2 - Vector3::Dot(v, w.w) <= 1e-6 * v2 + 1e-12) break;
    bool repeat = false;
    // A point already in the simplex adds nothing, and adding it again would make the equations
    // degenerate.
    for (int i = 0; i < n; ++i) repeat = repeat || (pts[i].w - w.w).sqrMagnitude() < 1e-14f;
    if (repeat || n == 4) break;
    pts[n++] = w;
    Vector3 onA, onB;
    const double next = NearestOnSimplex(pts, n, onA, onB);
    // Rounding can stop the progress before the convergence test does; a slightly better result is
    // still taken, then the search ends.
    if (next >= v2 - 1e-14) {
      if (next < v2) c.onA = onA, c.onB = onB, v2 = next;
      break;
    }
    c.onA = onA, c.onB = onB;
    v = onA - onB;
    v2 = next;
    if (n == 4) {  // a full tetrahedron holds the origin
      v2 = 0;
      break;
    }
  }
  c.distance = v2 > 0 ? static_cast<float>(std::sqrt(v2)) : 0.0f;
  // Touching or crossing cores share one point, so callers must not derive a direction from the
  // pair; PushOut handles this case separately.
  if (c.distance == 0) c.onB = c.onA;
  return c;
}

Vector3 Middle(const WorldShape& s) {
  if (s.box) return s.center;
  if (s.hull) {
    Vector3 sum;
    for (const Vector3& p : s.points) sum = sum + p;
    return sum * (1.0f / static_cast<float>(s.points.size()));
  }
  return (s.a + s.b) * 0.5f;
}

// First hit of a ray on a hull's faces (Moller-Trumbore); none without faces.
std::optional<float> RayHull(Vector3 o, Vector3 dir, const WorldShape& s, Vector3& normal) {
  if (!s.faces) return std::nullopt;
  std::optional<float> best;
  const auto& f = *s.faces;
  for (size_t i = 0; i + 2 < f.size(); i += 3) {
    const Vector3 p0 = s.points[f[i]], p1 = s.points[f[i + 1]], p2 = s.points[f[i + 2]];
    const Vector3 e1 = p1 - p0, e2 = p2 - p0;
    const Vector3 h = Vector3::Cross(dir, e2);
    const float det = Vector3::Dot(e1, h);
    // The ray runs parallel to the triangle, or the triangle has no area.
    if (std::fabs(det) < kTiny) continue;
    const float inv = 1 / det;
    const Vector3 sv = o - p0;
    // u and w are the hit's weights along the two edges; the hit lies in the triangle when neither
    // is negative and their sum is at most 1.
    const float u = Vector3::Dot(sv, h) * inv;
    if (u < 0 || u > 1) continue;
    const Vector3 q = Vector3::Cross(sv, e1);
    const float w = Vector3::Dot(dir, q) * inv;
    if (w < 0 || u + w > 1) continue;
    const float t = Vector3::Dot(e2, q) * inv;
    if (t < 0 || (best && *best <= t)) continue;
    best = t;
    Vector3 n = Vector3::Cross(e1, e2).normalized();
    // Turned against the ray, so the winding of the triangles does not matter.
    normal = Vector3::Dot(n, dir) > 0 ? n * -1.0f : n;
  }
  return best;
}
}  // namespace

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  // Both ends practically coincide, as for a sphere, and dividing by the squared length would
  // fail.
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
  if (a.hull || b.hull) return GjkClosest(a, b);
  Closest c;
  if (!a.box && !b.box) {
    SegmentSegment(a.a, a.b, b.a, b.b, c.onA, c.onB);
  } else if (!a.box) {
    SegmentBox(a.a, a.b, b, c.onA, c.onB);
  } else if (!b.box) {
    // The outputs are swapped along with the inputs, so that onA stays on `a`.
    SegmentBox(b.a, b.b, a, c.onB, c.onA);
  } else {
    c.onA = ClosestOnBox(b.center, a);
    c.onB = ClosestOnBox(c.onA, b);
  }
  c.distance = Vector3::Distance(c.onA, c.onB);
  return c;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  if (a.empty || b.empty) return false;
  // Two boxes need only a yes or no, which the separating axes give without closest points.
  if (a.box && b.box) return BoxBox(a, b);
  const Closest c = CoreClosest(a, b);
  // Shapes that just touch count as overlapping here, while PushOut does not move them.
  return c.distance <= a.radius + b.radius;
}

std::optional<float> RayCast(Vector3 o, Vector3 dir, const WorldShape& s, Vector3& normal) {
  if (s.empty) return std::nullopt;
  if (s.hull) {
    // A ray that starts inside does not hit.
    WorldShape point;
    point.a = point.b = o;
    if (GjkClosest(point, s).distance <= kTiny) return std::nullopt;
    return RayHull(o, dir, s, normal);
  }
  if (s.box) {
    // Slabs in the box's frame; a ray that starts inside does not hit.
    float tmin = -1e30f, tmax = 1e30f;
    int enter = -1;
    float enterSign = 1;
    const Vector3 m = o - s.center;
    for (int i = 0; i < 3; ++i) {
      const float oi = Vector3::Dot(m, s.axis[i]), di = Vector3::Dot(dir, s.axis[i]);
      // The ray runs along this pair of faces: it either misses the box altogether or the pair
      // sets no limit.
      if (std::fabs(di) < kTiny) {
        if (oi < -s.half[i] || oi > s.half[i]) return std::nullopt;
        continue;
      }
      // Entry and exit distances for this pair of faces. With half extent 1, a ray from -3 along +
      // enters at 2 and leaves at 4 through a normal of -axis; from +3 along - the two values come
      // out swapped and the sign becomes +1.
      float t1 = (-s.half[i] - oi) / di, t2 = (s.half[i] - oi) / di;
      float sign = -1;
      if (t1 > t2) {
        std::swap(t1, t2);
        sign = 1;
      }
      // The ray is inside only after entering all the pairs, so the latest entry counts and its
      // face gives the normal.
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
    // With the parts along the axis removed, the endless cylinder becomes a circle in a plane, and
    // the quadratic finds where the ray meets it.
    const Vector3 dp = dir - u * Vector3::Dot(dir, u), mp = m - u * Vector3::Dot(m, u);
    const float a = Vector3::Dot(dp, dp), b = Vector3::Dot(mp, dp), c = Vector3::Dot(mp, mp) - s.radius * s.radius;
    const float disc = b * b - a * c;
    if (a > kTiny && disc >= 0) {
      const float t = (-b - std::sqrt(disc)) / a;
      // Keeps only hits between the segment's ends; beyond them the spheres decide.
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

// Returns the shift that frees the mover, with `normal` pointing from the obstacle to the mover.
// When the result is zero, `normal` is not written.
Vector3 PushOut(const WorldShape& mover, const WorldShape& obstacle, Vector3& normal) {
  if (mover.empty || obstacle.empty) return Vector3::zero;
  const Closest c = CoreClosest(mover, obstacle);
  const float need = mover.radius + obstacle.radius;
  if (c.distance >= need) return Vector3::zero;
  if (c.distance > kTiny) {
    normal = (c.onA - c.onB) * (1.0f / c.distance);
    // Radii 0.5 and 1 with cores 1.2 apart need 1.5, so the mover is shifted by 0.3.
    return normal * (need - c.distance);
  }
  if (obstacle.box && !mover.hull) {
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
    // First to the face, then on by the radius: a core point at 0.8 in a box of half extent 1 has
    // 0.2 to go, and radius 0.5 makes the push 0.7, which ends at 1.5.
    return normal * (best + need);
  }
  // Crossing cores: apart horizontally, from the obstacle's middle.
  Vector3 away = Middle(mover) - Middle(obstacle);
  away.y = 0;
  // When the middles lie above one another there is no horizontal direction to take, so a fixed
  // one is used instead of normalising a zero vector.
  normal = away.sqrMagnitude() > kTiny ? away.normalized() : Vector3::right;
  return normal * need;
}

Bounds ShapeBounds(const WorldShape& s) {
  Bounds b;
  if (s.empty) return b;
  if (s.hull) {
    Vector3 mn = s.points.front(), mx = mn;
    for (const Vector3& p : s.points) mn = Vector3::Min(mn, p), mx = Vector3::Max(mx, p);
    b.SetMinMax(mn, mx);
  } else if (s.box) {
    Vector3 ext;
    // Each axis adds its reach in x, y and z. A box with half extents of 1 turned 45 degrees about
    // y reaches 0.707 + 0.707 = 1.414 along x.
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
