#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "engine/base/EngineContext.h"
#include "engine/nav/NavMeshCarving.h"

namespace engine {

namespace {
constexpr int kMaxPolys = 512;

// A path query's exact inputs: the bits of both ends and the area mask.
using PathKey = std::array<uint32_t, 7>;

PathKey KeyOf(Vector3 source, Vector3 target, int32_t areaMask) {
  const float v[6] = {source.x, source.y, source.z, target.x, target.y, target.z};
  PathKey k{};
  std::memcpy(k.data(), v, sizeof v);
  k[6] = static_cast<uint32_t>(areaMask);
  return k;
}

// The answers of the latest path queries over one mesh. A query's answer
// depends only on its inputs and the mesh, which never changes once made
// (a carving change makes a new mesh), so a kept answer of the same mesh and
// the same input bits is the answer the query would give again. The kept
// mesh is held, so its address cannot be taken by another.
struct KeptPaths {
  static constexpr size_t kSize = 32;
  struct Entry {
    PathKey key{};
    bool found = false;
    NavMeshPath path;
  };
  std::shared_ptr<NavMeshData> mesh;
  std::array<Entry, kSize> entries;
  size_t count = 0, next = 0;

  void Reset(std::shared_ptr<NavMeshData> of) {
    mesh = std::move(of);
    count = next = 0;
  }
  const Entry* Find(const PathKey& key) const {
    for (size_t i = 0; i < count; ++i)
      if (entries[i].key == key) return &entries[i];
    return nullptr;
  }
  void Keep(const PathKey& key, bool found, const NavMeshPath& path) {
    Entry& e = entries[next];
    e.key = key;
    e.found = found;
    e.path = path;
    next = (next + 1) % kSize;
    count = std::max(count, next == 0 ? kSize : next);
  }
};

struct NavWorld : EngineContext::Part {
  std::vector<std::pair<int32_t, std::shared_ptr<NavMeshData>>> meshes;
  int32_t nextId = 1;
  uint64_t version = 0;
  KeptPaths kept;
};
NavWorld& World() { return EngineContext::Of<NavWorld>("NavMesh"); }

dtQueryFilter FilterOf(int32_t areaMask) {
  dtQueryFilter f;
  // Polygons are flagged 1 << (area & 15): Detour keeps 16 flag bits, so areas 16 to 31 share those of 0 to 15.
  f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  f.setExcludeFlags(0);
  return f;
}

float GroundDistance(const float* a, Vector3 b) {
  const float dx = a[0] - b.x, dz = a[2] - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

float NavMeshPath::Length() const {
  float total = 0;
  for (size_t i = 1; i < corners_.size(); ++i) total += Vector3::Distance(corners_[i - 1], corners_[i]);
  return total;
}

int32_t NavMesh::Add(std::shared_ptr<NavMeshData> data) {
  auto& w = World();
  if (!data) return 0;
  const int32_t id = w.nextId++;
  w.meshes.emplace_back(id, std::move(data));
  ++w.version;
  w.kept.Reset(nullptr);
  return id;
}

void NavMesh::Remove(int32_t id) {
  auto* ctx = EngineContext::Current();
  if (!ctx) return;  // clean-up after the engine went: nothing to do
  auto& w = ctx->Get<NavWorld>();
  const auto n = std::erase_if(w.meshes, [id](const auto& e) { return e.first == id; });
  if (n) {
    ++w.version;
    w.kept.Reset(nullptr);
  }
}

void NavMesh::Clear() {
  auto& w = World();
  w.meshes.clear();
  ++w.version;
  w.kept.Reset(nullptr);
}

std::shared_ptr<NavMeshData> NavMesh::Active() {
  auto& w = World();
  // The mesh added last, with the holes of the carving obstacles.
  return w.meshes.empty() ? nullptr : NavMeshCarving::Carved(w.meshes.back().second);
}

uint64_t NavMesh::version() {
  auto& w = World();
  // The mesh by reference: no count of its owners taken on this frequent call.
  if (w.meshes.empty()) return w.version + NavMeshCarving::version(nullptr);
  return w.version + NavMeshCarving::version(w.meshes.back().second);
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int32_t areaMask, NavMeshPath& path) {
  auto data = Active();
  if (!data) {
    path.ClearCorners();
    return false;
  }
  auto& kept = World().kept;
  if (kept.mesh != data) kept.Reset(data);
  const PathKey key = KeyOf(source, target, areaMask);
  if (const auto* e = kept.Find(key)) {
    path = e->path;
    return e->found;
  }
  const bool found = CalculatePath(*data, source, target, areaMask, path);
  kept.Keep(key, found, path);
  return found;
}

bool NavMesh::CalculatePath(const NavMeshData& data, Vector3 source, Vector3 target, int32_t areaMask,
                            NavMeshPath& path) {
  path.ClearCorners();
  dtNavMeshQuery* q = data.query();
  const dtQueryFilter filter = FilterOf(areaMask);
  const float ext[3] = {kEndExtents, kEndHeight, kEndExtents};
  dtPolyRef startRef = 0, endRef = 0;
  float startPt[3], endPt[3];
  if (dtStatusFailed(q->findNearestPoly(&source.x, ext, &filter, &startRef, startPt)) || !startRef) return false;
  if (dtStatusFailed(q->findNearestPoly(&target.x, ext, &filter, &endRef, endPt)) || !endRef) return false;
  dtPolyRef polys[kMaxPolys];
  int npolys = 0;
  const dtStatus st = q->findPath(startRef, endRef, startPt, endPt, &filter, polys, &npolys, kMaxPolys);
  if (dtStatusFailed(st) || npolys == 0) return false;
  // Cut off before the target's polygon: end at the point of the last one nearest the target.
  float last[3];
  dtVcopy(last, endPt);
  if (polys[npolys - 1] != endRef) q->closestPointOnPoly(polys[npolys - 1], endPt, last, nullptr);
  float straight[kMaxPolys * 3];
  int ncorners = 0;
  if (dtStatusFailed(q->findStraightPath(startPt, last, polys, npolys, straight, nullptr, nullptr, &ncorners,
                                         kMaxPolys)) ||
      ncorners == 0)
    return false;
  path.corners_.reserve(ncorners);
  for (int i = 0; i < ncorners; ++i) path.corners_.push_back(Vector3{straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  const bool reached = polys[npolys - 1] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT) &&
                       GroundDistance(last, target) <= kOnTarget;
  path.status_ = reached ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return true;
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int32_t areaMask) {
  hit = NavMeshHit{};
  auto data = Active();
  return data && SamplePosition(*data, sourcePosition, hit, maxDistance, areaMask);
}

bool NavMesh::SamplePosition(const NavMeshData& data, Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                             int32_t areaMask) {
  hit = NavMeshHit{};
  if (!(maxDistance >= 0)) return false;
  const dtQueryFilter filter = FilterOf(areaMask);
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float pt[3];
  if (dtStatusFailed(data.query()->findNearestPoly(&sourcePosition.x, ext, &filter, &ref, pt)) || !ref) return false;
  const Vector3 at{pt[0], pt[1], pt[2]};
  const float d = Vector3::Distance(at, sourcePosition);
  if (d > maxDistance) return false;
  unsigned char area = 0;
  data.mesh()->getPolyArea(ref, &area);
  hit.position = at;
  hit.distance = d;
  hit.mask = static_cast<int32_t>(1u << (area & 31));
  hit.hit = true;
  return true;
}

int32_t NavMesh::GetAreaFromName(std::string_view areaName) {
  if (areaName == "Walkable") return 0;
  if (areaName == "Not Walkable") return 1;
  if (areaName == "Jump") return 2;
  return -1;
}

}  // namespace engine
