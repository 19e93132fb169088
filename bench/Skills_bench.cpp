// The target search of skills on 40 units of the sample game placed by the
// battle's spawn (20 on each side, in rings around the caster), each beside
// what it is measured against:
//   circle  FindTargetHelper::findTargets for the enemies within 6 m: the
//           physics sphere overlap on the layer "Vehicle", then the tag,
//           shape, team, alive and selectable tests of each collider found;
//   sector  the same within a 120-degree sector ahead of the caster;
//   plain   a plain loop over the same 40 positions and sides, with the same
//           ground-distance (and, for the sector, angle) test.
// After the table the program prints each search divided by its plain loop
// (CPU time), a figure that holds on a loaded machine.
#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "battle/MapManager.h"
#include "battle/MapPoints.h"
#include "bench/BenchSupport.h"
#include "core/log/ClientLogger.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/DataType.h"
#include "units/Entity.h"
#include "units/FindTargetHelper.h"
#include "units/TeamManager.h"
#include "units/TeamType.h"

namespace {

using namespace OmbrelClient;
using engine::Vector3;

constexpr int kUnits = 40;
constexpr float kRadius = 6;
constexpr float kSectorAngle = 120;
constexpr int32_t kEnemy = 2, kAllTags = 1, kCircle = 2, kSector = 3;

struct SearchWorld {
  test::ClientWorld world{1.0 / 30.0};
  test::SampleBattle sample{world};
  engine::Ref<Character::Entity> caster;
  // The plain loop's copy: each unit's position and side.
  std::vector<Vector3> positions;
  std::vector<int32_t> sides;

  SearchWorld() {
    if (!sample.ok()) throw std::runtime_error("the sample battle did not set up: " + world.log().Dump());
    if (!sample.LoadScene()) throw std::runtime_error("no battle scene: " + world.log().Dump());
    Character::TeamManager::Instance()->SingletonCreate();
    Battle::MapManager::Instance()->SingletonCreate();
    ClientLogger::Level() = ClientLogger::LogLevel::Error;
    caster = Spawn(Character::TeamType::LM, {0, 0, 0});
    for (int i = 1; i < kUnits; ++i) {
      // Rings of 8 at 2.5, 5, 7.5, 10 and 12.5 m, the sides alternating.
      const float ring = 2.5f * static_cast<float>(1 + (i - 1) / 8);
      const float a = 0.785398f * static_cast<float>(i % 8) + 0.3f;
      const auto side = i % 2 ? Character::TeamType::BL : Character::TeamType::LM;
      Spawn(side, {ring * std::sin(a), 0, ring * std::cos(a)});
    }
  }
  ~SearchWorld() {
    Battle::MapManager::Instance()->SingletonDestroy();
    Character::TeamManager::Instance()->SingletonDestroy();
  }
  engine::Ref<Character::Entity> Spawn(Character::TeamType side, Vector3 at) {
    using Character::AttrKey;
    using Character::DataType;
    const Character::EntityAttrs attrs = {{AttrKey(DataType::NpcId), "10002"},
                                          {AttrKey(DataType::ModelId), "SampleMonster"},
                                          {AttrKey(DataType::TeamType), static_cast<int32_t>(side)}};
    auto u = Battle::MapManager::Instance()->SpawnMonster(attrs, at, engine::Quaternion::identity);
    if (!u) throw std::runtime_error("no unit spawned: " + world.log().Dump());
    positions.push_back(at);
    sides.push_back(static_cast<int32_t>(side));
    return u;
  }
};

void Search(benchmark::State& state, int32_t shape, float param2) {
  SearchWorld w;
  size_t found = 0;
  for (auto _ : state) {
    auto list = Utils::FindTargetHelper::findTargets(w.caster, Vector3(), kEnemy, kAllTags, shape, kRadius, param2, -1);
    found = list->size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["found"] = static_cast<double>(found);
}

void Plain(benchmark::State& state, bool sector) {
  SearchWorld w;
  const Vector3 centre = w.positions[0];
  const engine::Quaternion facing = engine::Quaternion::Euler(w.caster->transform()->eulerAngles());
  const int32_t own = w.sides[0];
  size_t found = 0;
  for (auto _ : state) {
    std::vector<size_t> hits;
    for (size_t i = 0; i < w.positions.size(); ++i) {
      if (w.sides[i] == own) continue;
      const Vector3 v = w.positions[i] - centre;
      if (v.x * v.x + v.z * v.z > kRadius * kRadius) continue;
      if (sector && engine::Quaternion::Angle(engine::Quaternion::LookRotation(v), facing) > kSectorAngle * 0.5f)
        continue;
      hits.push_back(i);
    }
    found = hits.size();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["found"] = static_cast<double>(found);
}

void BM_SearchCircle(benchmark::State& state) { Search(state, kCircle, 0); }
void BM_SearchSector(benchmark::State& state) { Search(state, kSector, kSectorAngle); }
void BM_PlainCircle(benchmark::State& state) { Plain(state, false); }
void BM_PlainSector(benchmark::State& state) { Plain(state, true); }
BENCHMARK(BM_SearchCircle);
BENCHMARK(BM_PlainCircle);
BENCHMARK(BM_SearchSector);
BENCHMARK(BM_PlainSector);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::CpuRatios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Print("BM_SearchCircle", "BM_PlainCircle");
  reporter.Print("BM_SearchSector", "BM_PlainSector");
  benchmark::Shutdown();
  return 0;
}
