// Navigation over the sample battle scene's baked mesh, beside Detour's own
// query in the same run:
//   agents/second  one simulated second (30 frames) of 40 agents walking
//                  between the two sides' spawn rows, around the wall and the
//                  rocks, each sent back when it arrives;
//   path           one path query of the navigation world (NavMesh) from the
//                  first side's middle spawn point to the other side's;
//   detour         the same query written against Detour directly (nearest
//                  polygons, polygon path, straight path).
// After the usual table the program prints the path query over Detour's and
// a simulated second of the 40 agents over 40 Detour queries (CPU time).
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace {

using engine::Vector3;

constexpr int kAgents = 40;
const Vector3 kFrom{0, 0, -20}, kTo{0, 0, 20};

// The baked mesh stored in the sample battle scene.
std::shared_ptr<engine::NavMeshData> SampleMesh() {
  const auto file = std::filesystem::path(__FILE__).parent_path().parent_path() /
                    "sample/bundles/scene_battle_sample.assetbundle/battle_sample.scene.json";
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  const auto scene = nlohmann::json::parse(ss.str());
  for (const auto& o : scene["objects"]) {
    if (o.value("name", "") != "NavMesh") continue;
    const auto& f = o["components"][0]["fields"];
    engine::BakedNavMesh b;
    b.bmin = {f["bmin"][0], f["bmin"][1], f["bmin"][2]};
    b.bmax = {f["bmax"][0], f["bmax"][1], f["bmax"][2]};
    b.cellSize = f["cellSize"];
    b.cellHeight = f["cellHeight"];
    b.walkableHeight = f["walkableHeight"];
    b.walkableRadius = f["walkableRadius"];
    b.walkableClimb = f["walkableClimb"];
    b.maxVertsPerPoly = f["maxVertsPerPoly"];
    b.vertices = f["vertices"].get<std::vector<int32_t>>();
    b.polygons = f["polygons"].get<std::vector<int32_t>>();
    b.areas = f["areas"].get<std::vector<int32_t>>();
    return engine::NavMeshData::FromBaked(b);
  }
  return nullptr;
}

Vector3 Row(int i, float z) { return {-9.0f + 18.0f * static_cast<float>(i % 10) / 9.0f, 0, z - 2.0f * (i / 10 % 2)}; }

void BM_AgentsPerSimulatedSecond(benchmark::State& state) {
  engine::test::World world(1.0 / 30.0);
  engine::NavMesh::Add(SampleMesh());
  std::vector<engine::Ref<engine::NavMeshAgent>> agents;
  std::vector<bool> north(kAgents, true);
  for (int i = 0; i < kAgents; ++i) {
    auto go = engine::GameObject::Create("agent");
    go->transform()->set_position(Row(i, -20));
    auto a = go->AddComponent<engine::NavMeshAgent>();
    a->speed = 5;
    a->acceleration = 1000;
    a->angularSpeed = 9000;
    a->SetDestination(Row(i, 20));
    agents.push_back(a);
  }
  long arrivals = 0;
  for (auto _ : state) {
    world.RunFrames(30);
    for (int i = 0; i < kAgents; ++i) {
      auto& a = agents[i];
      if (a->pathPending() || a->remainingDistance() > 0.01f) continue;
      north[i] = !north[i];
      a->SetDestination(Row(i, north[i] ? 20.0f : -20.0f));
      ++arrivals;
    }
  }
  state.counters["arrivals"] = static_cast<double>(arrivals);
}
BENCHMARK(BM_AgentsPerSimulatedSecond)->Name("agents/second")->Unit(benchmark::kMicrosecond);

void BM_PathQuery(benchmark::State& state) {
  auto mesh = SampleMesh();
  engine::NavMeshPath path;
  for (auto _ : state) {
    engine::NavMesh::CalculatePath(*mesh, kFrom, kTo, engine::NavMesh::AllAreas, path);
    benchmark::DoNotOptimize(path.corners().data());
  }
  state.counters["corners"] = static_cast<double>(path.corners().size());
}
BENCHMARK(BM_PathQuery)->Name("path")->Unit(benchmark::kMicrosecond);

void BM_DetourQuery(benchmark::State& state) {
  auto mesh = SampleMesh();
  dtNavMeshQuery* q = mesh->query();
  dtQueryFilter filter;
  const float ext[3] = {1, 2, 1};
  dtPolyRef polys[512];
  float straight[512 * 3];
  int ncorners = 0;
  for (auto _ : state) {
    dtPolyRef s = 0, e = 0;
    float sp[3], ep[3];
    q->findNearestPoly(&kFrom.x, ext, &filter, &s, sp);
    q->findNearestPoly(&kTo.x, ext, &filter, &e, ep);
    int n = 0;
    q->findPath(s, e, sp, ep, &filter, polys, &n, 512);
    q->findStraightPath(sp, ep, polys, n, straight, nullptr, nullptr, &ncorners, 512);
    benchmark::DoNotOptimize(straight);
  }
  state.counters["corners"] = ncorners;
}
BENCHMARK(BM_DetourQuery)->Name("detour")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::CpuRatios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Print("path", "detour");
  if (auto r = reporter.Ratio("agents/second", "detour"))
    std::printf("%-28s %8.2f x %d detour queries\n", "agents/second", *r / kAgents, kAgents);
  benchmark::Shutdown();
  return 0;
}
