#include "engine/nav/NavMeshCarving.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/base/EngineContext.h"
#include "engine/base/Exceptions.h"
#include "engine/nav/RecastParts.h"
#include "engine/base/Ref.h"
#include "engine/nav/NavMeshObstacle.h"

namespace engine {

namespace {

struct CarvingWorld : EngineContext::Part {
  std::vector<Ref<NavMeshObstacle>> obstacles;  // in the order they were enabled
  std::weak_ptr<NavMeshData> base;
  std::vector<NavMeshHole> holes;  // those of `carved`
  std::shared_ptr<NavMeshData> carved;
  uint64_t version = 0;
};
CarvingWorld& World() { return EngineContext::Of<CarvingWorld>("NavMeshCarving"); }

// Calls f with each hole the obstacles cut now, in their order, until f answers false.
template <class F>
void ForEachHole(const CarvingWorld& w, F&& f) {
  for (const auto& o : w.obstacles) {
    if (!o || !o->carves()) continue;
    const NavMeshHole h{o->worldBottom(), o->worldRadius(), o->worldHeight()};
    // A hole of no size, or one that is not a number anywhere, cuts nothing.
    const bool finite = std::isfinite(h.bottom.x) && std::isfinite(h.bottom.y) && std::isfinite(h.bottom.z) &&
                        std::isfinite(h.radius) && std::isfinite(h.height);
    if (finite && h.radius > 0 && h.height > 0 && !f(h)) return;
  }
}

std::vector<NavMeshHole> CurrentHoles(const CarvingWorld& w) {
  std::vector<NavMeshHole> holes;
  ForEachHole(w, [&](const NavMeshHole& h) {
    holes.push_back(h);
    return true;
  });
  return holes;
}

// Whether the obstacles cut now exactly the holes of the last rebuild (no copy made).
bool HolesUnchanged(const CarvingWorld& w) {
  size_t n = 0;
  bool same = true;
  ForEachHole(w, [&](const NavMeshHole& h) {
    same = n < w.holes.size() && w.holes[n] == h;
    ++n;
    return same;
  });
  return same && n == w.holes.size();
}

using nav::RecastParts;

// Twice the signed area of (a, b, p) on the ground plane.
float Side(float ax, float az, float bx, float bz, float px, float pz) {
  return (bx - ax) * (pz - az) - (bz - az) * (px - ax);
}

}  // namespace

void NavMeshCarving::Add(NavMeshObstacle* obstacle) {
  if (!obstacle) return;
  auto& w = World();
  w.obstacles.push_back(Ref<NavMeshObstacle>(obstacle));
}

void NavMeshCarving::Remove(NavMeshObstacle* obstacle) {
  auto* ctx = EngineContext::Current();
  if (!ctx || !obstacle) return;  // clean-up after the engine went: nothing to do
  auto& w = ctx->Get<CarvingWorld>();
  auto it = std::find_if(w.obstacles.begin(), w.obstacles.end(), [&](const auto& o) { return o.raw() == obstacle; });
  if (it != w.obstacles.end()) w.obstacles.erase(it);
}

namespace {

// Brings the carved form up to date for the loaded mesh `base` (not null) and
// answers the mesh that answers: `base` itself or the kept carved form.
const std::shared_ptr<NavMeshData>& Refresh(CarvingWorld& w, const std::shared_ptr<NavMeshData>& base) {
  // The common case, holes as at the last look, answers without a copy. Without
  // holes the base answers whichever it is: nothing kept depends on it then.
  if (HolesUnchanged(w)) {
    if (w.holes.empty()) return base;
    if (w.base.lock() == base) return w.carved;
  }
  std::vector<NavMeshHole> holes = CurrentHoles(w);
  const bool sameBase = w.base.lock() == base;
  if (sameBase && holes == w.holes) return holes.empty() ? base : w.carved;
  const bool hadHoles = !w.holes.empty();
  w.base = base;
  w.holes = holes;
  w.carved = nullptr;
  if (holes.empty()) {
    if (hadHoles) ++w.version;
    return base;
  }
  BakedNavMesh out;
  if (NavMeshCarving::Carve(base->baked(), holes, out)) {
    try {
      w.carved = NavMeshData::FromBaked(out);
    } catch (const FormatException&) {
      w.carved = nullptr;
    }
  }
  ++w.version;
  return w.carved;
}

}  // namespace

std::shared_ptr<NavMeshData> NavMeshCarving::Carved(const std::shared_ptr<NavMeshData>& base) {
  if (!base) return nullptr;
  return Refresh(World(), base);
}

uint64_t NavMeshCarving::version(const std::shared_ptr<NavMeshData>& base) {
  auto& w = World();
  if (base) Refresh(w, base);
  return w.version;
}

bool NavMeshCarving::Carve(const BakedNavMesh& b, const std::vector<NavMeshHole>& holes, BakedNavMesh& out) {
  const int nvp = b.maxVertsPerPoly;
  const size_t npolys = b.areas.size();
  if (nvp < 3 || b.vertices.empty() || npolys == 0 || b.polygons.size() != npolys * static_cast<size_t>(nvp) * 2 ||
      !(b.cellSize > 0) || !(b.cellHeight > 0))
    return false;
  const float cs = b.cellSize, ch = b.cellHeight;
  int32_t maxX = 0, maxZ = 0;
  for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
    maxX = std::max(maxX, b.vertices[i]);
    maxZ = std::max(maxZ, b.vertices[i + 2]);
  }
  if (maxX < 1 || maxZ < 1) return false;
  const int walkableHeight = std::max(1, static_cast<int>(std::ceil(b.walkableHeight / ch)));
  const int walkableClimb = std::max(0, static_cast<int>(std::floor(b.walkableClimb / ch)));

  float bmin[3] = {b.bmin.x, b.bmin.y, b.bmin.z};
  float bmax[3] = {b.bmin.x + static_cast<float>(maxX) * cs, std::max(b.bmax.y, b.bmin.y + b.walkableHeight),
                   b.bmin.z + static_cast<float>(maxZ) * cs};
  rcContext ctx(false);
  RecastParts p;
  p.solid = rcAllocHeightfield();
  if (!p.solid || !rcCreateHeightfield(&ctx, *p.solid, maxX, maxZ, bmin, bmax, cs, ch)) return false;

  // Each cell whose centre lies on a polygon becomes ground at the polygon's height there.
  const auto vert = [&](int32_t index, int axis) { return static_cast<float>(b.vertices[index * 3 + axis]); };
  for (size_t poly = 0; poly < npolys; ++poly) {
    const int32_t* pv = &b.polygons[poly * static_cast<size_t>(nvp) * 2];
    int n = 0;
    while (n < nvp && pv[n] != 0xffff) ++n;
    if (n < 3) continue;
    float minx = vert(pv[0], 0), maxx = minx, minz = vert(pv[0], 2), maxz = minz;
    for (int i = 1; i < n; ++i) {
      minx = std::min(minx, vert(pv[i], 0));
      maxx = std::max(maxx, vert(pv[i], 0));
      minz = std::min(minz, vert(pv[i], 2));
      maxz = std::max(maxz, vert(pv[i], 2));
    }
    const unsigned char area = static_cast<unsigned char>(std::clamp(b.areas[poly], 0, 31) + 1);
    for (int z = static_cast<int>(minz); z < static_cast<int>(std::ceil(maxz)) && z < maxZ; ++z)
      for (int x = static_cast<int>(minx); x < static_cast<int>(std::ceil(maxx)) && x < maxX; ++x) {
        const float px = static_cast<float>(x) + 0.5f, pz = static_cast<float>(z) + 0.5f;
        // The fan triangle (0, i, i + 1) that holds the centre, in either winding.
        for (int i = 1; i + 1 < n; ++i) {
          const float ax = vert(pv[0], 0), az = vert(pv[0], 2), bx = vert(pv[i], 0), bz = vert(pv[i], 2);
          const float cx = vert(pv[i + 1], 0), cz = vert(pv[i + 1], 2);
          const float total = Side(ax, az, bx, bz, cx, cz);
          if (total == 0) continue;
          const float u = Side(bx, bz, cx, cz, px, pz) / total, v = Side(cx, cz, ax, az, px, pz) / total;
          const float t = 1 - u - v;
          if (u < 0 || v < 0 || t < 0) continue;
          const float y = u * vert(pv[0], 1) + v * vert(pv[i], 1) + t * vert(pv[i + 1], 1);
          const int top = std::clamp(static_cast<int>(std::lround(y)), 1, RC_SPAN_MAX_HEIGHT);
          rcAddSpan(&ctx, *p.solid, x, z, static_cast<unsigned short>(top - 1), static_cast<unsigned short>(top),
                    area, walkableClimb);
          break;
        }
      }
  }
  p.chf = rcAllocCompactHeightfield();
  if (!p.chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *p.solid, *p.chf)) return false;
  // The holes: the obstacle's radius plus the agent's, from a climb below its foot to its top.
  const float climb = static_cast<float>(walkableClimb) * ch;
  for (const NavMeshHole& h : holes) {
    const float pos[3] = {h.bottom.x, h.bottom.y - climb - ch, h.bottom.z};
    rcMarkCylinderArea(&ctx, pos, h.radius + b.walkableRadius, h.height + climb + ch, RC_NULL_AREA, *p.chf);
  }
  if (!rcBuildDistanceField(&ctx, *p.chf) || !rcBuildRegions(&ctx, *p.chf, 0, 0, 20 * 20)) return false;
  p.cset = rcAllocContourSet();
  if (!p.cset || !rcBuildContours(&ctx, *p.chf, 1.3f, static_cast<int>(12.0f / cs), *p.cset)) return false;
  p.pmesh = rcAllocPolyMesh();
  if (!p.pmesh || !rcBuildPolyMesh(&ctx, *p.cset, nvp, *p.pmesh) || p.pmesh->npolys == 0) return false;

  out = NavMeshData::FromPolyMesh(*p.pmesh, b.walkableHeight, b.walkableRadius, b.walkableClimb);
  return true;
}

}  // namespace engine
