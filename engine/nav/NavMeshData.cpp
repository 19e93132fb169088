/*
 * Turns triangles into a navigation mesh that Detour can search, with a plain-number form in
 * between. Bake runs Recast's steps over the geometry and hands its polygon mesh to FromPolyMesh,
 * which copies it into a BakedNavMesh. FromBaked checks such a form, whatever its source, and
 * FromBakedUnchecked narrows it to Detour's types and builds the mesh and its query. FlatGround
 * writes a baked form by hand and takes the same checked way. Area indices are shifted up by one
 * while Recast holds them and shifted back in FromPolyMesh, so both places must agree.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <limits>

#include "engine/base/Exceptions.h"
#include "engine/nav/RecastParts.h"

namespace engine {

namespace {
// Size of the node pool of each mesh's query. A Detour search that runs out of nodes ends with the
// best partial result.
constexpr int kMaxNodes = 4096;

using nav::RecastParts;

// Recast marks ground with area codes 1..63 and 0 for none: an area index a is code a + 1.
unsigned char RecastArea(int32_t area) {
  // Area 0 becomes code 1 and area 2 code 3; index 1 and whatever lies outside 0 to 31 becomes
  // solid.
  if (area < 0 || area == NavMeshData::kNotWalkable || area > 31) return RC_NULL_AREA;
  return static_cast<unsigned char>(area + 1);
}
}  // namespace

// The query points into the mesh, so it goes first. Both calls accept null, which lets a
// half-built object be destroyed when FromBakedUnchecked throws.
NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

// Writes out only in its last step, so a failed bake leaves the caller's form as it was; error is
// written only on failure.
bool NavMeshData::Bake(const NavMeshBuildInput& input, const NavMeshBuildSettings& s, BakedNavMesh& out,
                       std::string& error) {
  const size_t nt = input.triangles.size() / 3;
  if (input.triangles.size() % 3 != 0 || input.areas.size() != nt) {
    error = "triangles must come in threes of corners with one area each";
    return false;
  }
  if (nt == 0) {
    error = "no triangles";
    return false;
  }
  // Must come before the corners are looked up by index below, where nothing is checked again.
  for (int32_t i : input.triangles)
    if (i < 0 || static_cast<size_t>(i) >= input.vertices.size()) {
      error = "a triangle names corner " + std::to_string(i) + " of " + std::to_string(input.vertices.size());
      return false;
    }
  // Written as a negated comparison so that NaN is refused too.
  if (!(s.cellSize > 0) || !(s.cellHeight > 0)) {
    error = "cell size and height must be above 0";
    return false;
  }
  std::vector<float> verts;
  verts.reserve(input.vertices.size() * 3);
  Vector3 bmin = input.vertices[input.triangles[0]], bmax = bmin;
  // Corners that no triangle uses still widen the bounds, and with them the grid.
  for (const Vector3& v : input.vertices) {
    verts.insert(verts.end(), {v.x, v.y, v.z});
    bmin = Vector3::Min(bmin, v);
    bmax = Vector3::Max(bmax, v);
  }
  // Triangles too steep to stand on block like solid ones.
  const float minNormalY = std::cos(s.agentMaxSlope * 3.14159265f / 180.0f);
  std::vector<unsigned char> areas(nt);
  bool anyWalkable = false;
  for (size_t t = 0; t < nt; ++t) {
    const Vector3 a = input.vertices[input.triangles[t * 3]], b = input.vertices[input.triangles[t * 3 + 1]],
                  c = input.vertices[input.triangles[t * 3 + 2]];
    Vector3 n = Vector3::Cross(b - a, c - a);
    // n.y / len is the cosine of the slope, so at 45 degrees it must reach about 0.707. A triangle
    // without area has length 0 and becomes solid before the division is reached.
    const float len = n.magnitude();
    areas[t] = RecastArea(input.areas[t]);
    // Either winding counts as facing up.
    if (len <= 0 || std::fabs(n.y) / len < minNormalY) areas[t] = RC_NULL_AREA;
    anyWalkable = anyWalkable || areas[t] != RC_NULL_AREA;
  }
  if (!anyWalkable) {
    error = "no walkable triangle";
    return false;
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the cell counts never ask less of the
  // ground than the settings do. The defaults give 20 cells of height, 4 of climb and 2 of radius.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The settings are side lengths in cells while Recast wants cell counts: 8 becomes 64 and 20
  // becomes 400.
  cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
  cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
  // Six is also the most that Detour takes for a polygon, and FromBaked refuses more.
  cfg.maxVertsPerPoly = 6;
  // Room above the highest ground for an agent to stand.
  bmax.y += s.agentHeight;
  // Reads three floats from the address of x, so Vector3 must keep x, y and z side by side.
  rcVcopy(cfg.bmin, &bmin.x);
  rcVcopy(cfg.bmax, &bmax.x);
  // The grid is allocated whole: refuse one that would not fit (or overflow the count).
  const double cells = std::ceil((bmax.x - bmin.x) / cfg.cs) * std::ceil((bmax.z - bmin.z) / cfg.cs);
  // A ground of 20 by 20 at cell size 0.2 counts 100 x 100 = 10,000 cells.
  if (!std::isfinite(cells) || cells > 4.0e7) {
    error = "the geometry spans too many cells for the cell size";
    return false;
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  RecastParts p;
  p.solid = rcAllocHeightfield();
  if (!p.solid || !rcCreateHeightfield(&ctx, *p.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "Recast could not make the heightfield";
    return false;
  }
  if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(input.vertices.size()), input.triangles.data(),
                            areas.data(), static_cast<int>(nt), *p.solid, cfg.walkableClimb)) {
    error = "Recast could not rasterise the triangles";
    return false;
  }
  // The order matters: the first filter makes low steps within the climb walkable, and the next
  // two must still be able to clear those at ledges or under low ceilings.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *p.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *p.solid);
  p.chf = rcAllocCompactHeightfield();
  // Erosion comes before the distance field and the regions, as both are computed from the area
  // marks it clears. Keeping the radius clear here lets path searches treat the agent as a point.
  if (!p.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid, *p.chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *p.chf) || !rcBuildDistanceField(&ctx, *p.chf) ||
      !rcBuildRegions(&ctx, *p.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "Recast could not build the regions";
    return false;
  }
  p.cset = rcAllocContourSet();
  if (!p.cset || !rcBuildContours(&ctx, *p.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *p.cset)) {
    error = "Recast could not build the contours";
    return false;
  }
  p.pmesh = rcAllocPolyMesh();
  if (!p.pmesh || !rcBuildPolyMesh(&ctx, *p.cset, cfg.maxVertsPerPoly, *p.pmesh)) {
    error = "Recast could not build the polygons";
    return false;
  }
  // Recast does not count an empty result as a failure, but FromBaked would throw on it. Ground
  // narrower than twice the agent's radius ends here.
  if (p.pmesh->npolys == 0) {
    error = "no ground is left once the agent's radius is kept clear";
    return false;
  }
  out = FromPolyMesh(*p.pmesh, s.agentHeight, s.agentRadius, s.agentMaxClimb);
  return true;
}

// The agent's sizes are passed in, in world units, because Recast's polygon mesh does not carry
// them.
BakedNavMesh NavMeshData::FromPolyMesh(const rcPolyMesh& m, float walkableHeight, float walkableRadius,
                                       float walkableClimb) {
  BakedNavMesh out;
  out.bmin = Vector3{m.bmin[0], m.bmin[1], m.bmin[2]};
  out.bmax = Vector3{m.bmax[0], m.bmax[1], m.bmax[2]};
  out.cellSize = m.cs;
  out.cellHeight = m.ch;
  out.walkableHeight = walkableHeight;
  out.walkableRadius = walkableRadius;
  out.walkableClimb = walkableClimb;
  out.maxVertsPerPoly = m.nvp;
  out.vertices.assign(m.verts, m.verts + m.nverts * 3);
  // Each polygon takes nvp corner entries and then nvp neighbour entries, hence the factor 2.
  out.polygons.assign(m.polys, m.polys + m.npolys * m.nvp * 2);
  out.areas.resize(m.npolys);
  // Takes back the shift made by RecastArea: code 1 is area 0 again.
  for (int i = 0; i < m.npolys; ++i) out.areas[i] = m.areas[i] - 1;
  return out;
}

// The unchecked step narrows these numbers to 16 and 8 bits and Detour uses them as indices, so
// each entry is checked here first.
std::shared_ptr<NavMeshData> NavMeshData::FromBaked(const BakedNavMesh& b) {
  const int nvp = b.maxVertsPerPoly;
  if (nvp < 3 || nvp > DT_VERTS_PER_POLYGON) throw FormatException("a navigation mesh's polygons need 3 to 6 corners");
  // 0xffff stands for an unused corner entry, so it can't also be the index of a corner.
  if (b.vertices.empty() || b.vertices.size() % 3 != 0 || b.vertices.size() / 3 >= 0xffff)
    throw FormatException("a navigation mesh's corners must come in threes (x, y, z), fewer than 65535");
  const size_t nverts = b.vertices.size() / 3;
  const size_t npolys = b.areas.size();
  if (npolys == 0 || b.polygons.size() != npolys * static_cast<size_t>(nvp) * 2)
    throw FormatException("a navigation mesh needs one area a polygon and " + std::to_string(nvp * 2) +
                          " entries a polygon");
  for (int32_t v : b.vertices)
    if (v < 0 || v > 0xffff) throw FormatException("a navigation mesh corner lies off its grid");
  for (size_t i = 0; i < npolys; ++i) {
    if (b.areas[i] < 0 || b.areas[i] > 31) throw FormatException("a navigation mesh area must be 0 to 31");
    for (int j = 0; j < nvp * 2; ++j) {
      const int32_t e = b.polygons[i * nvp * 2 + j];
      if (e < 0 || e > 0xffff) throw FormatException("a navigation mesh polygon entry is out of range");
      if (j < nvp && e != 0xffff && static_cast<size_t>(e) >= nverts)
        throw FormatException("a navigation mesh polygon names a missing corner");
      // Entries with the top bit set mark border edges in Recast's form and are not polygon
      // indices, so they are let through.
      if (j >= nvp && e != 0xffff && (e & 0x8000) == 0 && static_cast<size_t>(e) >= npolys)
        throw FormatException("a navigation mesh polygon names a missing neighbour");
    }
    // Used corners come first in a polygon, so an empty third entry means fewer than three.
    if (b.polygons[i * nvp * 2 + 2] == 0xffff) throw FormatException("a navigation mesh polygon has fewer than 3 corners");
  }
  if (!(b.cellSize > 0) || !(b.cellHeight > 0)) throw FormatException("a navigation mesh's cells must be above 0");
  return FromBakedUnchecked(b);
}

std::shared_ptr<NavMeshData> NavMeshData::FromBakedUnchecked(const BakedNavMesh& b) {
  const int nvp = b.maxVertsPerPoly;
  const int npolys = static_cast<int>(b.areas.size());
  std::vector<unsigned short> verts(b.vertices.begin(), b.vertices.end());
  std::vector<unsigned short> polys(b.polygons.begin(), b.polygons.end());
  std::vector<unsigned char> areas(npolys);
  std::vector<unsigned short> flags(npolys);
  for (int i = 0; i < npolys; ++i) {
    areas[i] = static_cast<unsigned char>(b.areas[i]);
    // One flag bit for each area, for the query filters: area 0 gets 1 and area 2 gets 4. Detour's
    // flags have 16 bits, so the index wraps and area 16 shares the bit of area 0.
    flags[i] = static_cast<unsigned short>(1u << (b.areas[i] & 15));
  }
  dtNavMeshCreateParams params{};
  params.verts = verts.data();
  params.vertCount = static_cast<int>(verts.size() / 3);
  params.polys = polys.data();
  params.polyAreas = areas.data();
  params.polyFlags = flags.data();
  params.polyCount = npolys;
  params.nvp = nvp;
  params.walkableHeight = b.walkableHeight;
  params.walkableRadius = b.walkableRadius;
  params.walkableClimb = b.walkableClimb;
  rcVcopy(params.bmin, &b.bmin.x);
  rcVcopy(params.bmax, &b.bmax.x);
  params.cs = b.cellSize;
  params.ch = b.cellHeight;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) throw FormatException("Detour refused the navigation mesh");
  std::shared_ptr<NavMeshData> out(new NavMeshData());
  out->mesh_ = dtAllocNavMesh();
  // The mesh takes over data only when init succeeds, so the failure path frees it here. After
  // that the mesh frees it, and a failure of the query below must not.
  if (!out->mesh_ || dtStatusFailed(out->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    throw FormatException("Detour refused the navigation mesh");
  }
  out->query_ = dtAllocNavMeshQuery();
  if (!out->query_ || dtStatusFailed(out->query_->init(out->mesh_, kMaxNodes)))
    throw FormatException("Detour could not make the mesh's query");
  out->polygons_ = npolys;
  out->baked_ = b;
  return out;
}

std::shared_ptr<NavMeshData> NavMeshData::FlatGround(float cx, float cz, float sizeX, float sizeZ, float y) {
  BakedNavMesh b;
  b.cellSize = 0.5f;
  b.cellHeight = 0.1f;
  b.bmin = Vector3{cx - sizeX / 2, y, cz - sizeZ / 2};
  b.bmax = Vector3{cx + sizeX / 2, y + 2, cz + sizeZ / 2};
  // A side of 10 gives 20 cells, and other lengths round to the nearest half unit. A negative
  // side, or one of more than 65535 cells, makes FromBaked throw.
  const int32_t qx = static_cast<int32_t>(std::lround(sizeX / b.cellSize));
  const int32_t qz = static_cast<int32_t>(std::lround(sizeZ / b.cellSize));
  // Corners counter-clockwise seen from above, as Recast winds them.
  b.vertices = {0, 0, 0, 0, 0, qz, qx, 0, qz, qx, 0, 0};
  // One polygon: four corners, two unused entries, then six neighbour entries that are all empty.
  b.polygons = {0, 1, 2, 3, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff};
  b.areas = {kWalkable};
  return FromBaked(b);
}

}  // namespace engine
