// The AI's thinking cost on 40 sample units (20 heroes of each side in the
// sample's battle scene, everyone within everyone's warning range), for one
// simulated second at radar rate (5 ticks of every unit), each beside what it
// is measured against:
//   AI second     every unit's radar tick (the overlap of its warning range,
//                 the filter, the hand-over to the unit), its targeting update
//                 (memory refresh, goal check, attack-target choice) and one
//                 state-machine step. The frames in between do not run, so the
//                 measure is the thinking alone; each tick starts with the AI
//                 cooldown at 0, so that every tick thinks;
//   plain second  the same 5 x 40 ticks as a plain loop of the same distance
//                 tests: every unit's squared ground distance to every other
//                 against its warning range, keeping the nearest hostile.
// After the table the program prints the AI second divided by the plain
// second (CPU time), a figure that holds on a loaded machine.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ai/AI.h"
#include "ai/MobaRadar.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/MapPoints.h"
#include "bench/BenchSupport.h"
#include "config_data/AttrType.h"
#include "core/log/ClientLogger.h"
#include "core/settings/GlobalSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "resources/PoolRoot.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/DataManager.h"
#include "units/DataType.h"
#include "units/Entity.h"
#include "units/TeamManager.h"
#include "units/TeamType.h"

namespace {

using namespace OmbrelClient;
using Battle::MapManager;
using Character::TeamType;
using Unit = engine::Ref<Character::Entity>;

constexpr int kPerSide = 20;
constexpr int kTicksPerSecond = 5;

struct AIWorld {
  test::ClientWorld world{1.0 / 32};
  test::SampleBattle sample{world};
  std::vector<Unit> units;

  AIWorld() {
    if (!sample.ok() || !sample.LoadScene()) throw std::runtime_error("no sample battle: " + world.log().Dump());
    auto settings = engine::GameObject::Create("GlobalSettings")->AddComponent<Framework::GlobalSettings>();
    settings->GameSetting.sceneGroundHeight = 0.1f;
    Character::TeamManager::Instance()->SingletonCreate();
    MapManager::Instance()->SingletonCreate();
    ClientLogger::Level() = ClientLogger::LogLevel::Error;
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < kPerSide; ++i) {
        Character::EntityAttrs attrs = {
            {Character::AttrKey(Character::DataType::NpcId), std::string(side ? "1303" : "1302")},
            {Character::AttrKey(Character::DataType::HeroId), side ? 1303 : 1302},
            {Character::AttrKey(Character::DataType::ModelId), "SampleHero"},
            {Character::AttrKey(Character::DataType::TeamType), side},
            {Character::AttrKey(Character::DataType::AIType), 2}};
        const engine::Vector3 at{static_cast<float>(i % 10) - 4.5f, 0,
                                 (side ? 1.0f : -1.0f) * (1.0f + static_cast<float>(i / 10))};
        auto u = MapManager::Instance()->SpawnHero("Hero", attrs, at, engine::Quaternion::identity);
        if (!u) throw std::runtime_error("a unit did not spawn: " + world.log().Dump());
        // Nobody dies and nothing but thinking runs: the ticks are called by hand.
        u->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(Character::AttrType::HpMax),
                             1e9f);
        u->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(Character::AttrType::Hp), 1e9f);
        units.push_back(u);
      }
    Battle::GameManager::SetGameState(Battle::GameState::Game_Playing);
    world.RunFrames(1);
    for (auto& u : units)
      if (u->mRadar) u->mRadar->set_enabled(false);
  }
  ~AIWorld() {
    Battle::GameManager::SetGameState(Battle::GameState::Game_None);
    MapManager::Instance()->SingletonDestroy();
    Character::TeamManager::Instance()->SingletonDestroy();
  }
};

void BM_AISecond(benchmark::State& state) {
  AIWorld w;
  int steps = 0;
  for (auto _ : state)
    for (int t = 0; t < kTicksPerSecond; ++t)
      for (auto& u : w.units) {
        u->SetAICool(0, true);
        if (u->mRadar) u->mRadar->Tick();
        ++steps;
      }
  state.counters["unit_ticks"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AISecond)->Unit(benchmark::kMicrosecond);

void BM_PlainSecond(benchmark::State& state) {
  AIWorld w;
  struct Body {
    engine::Vector3 at;
    float range2;
    bool lm;
  };
  std::vector<Body> bodies;
  for (auto& u : w.units) {
    const float r = static_cast<float>(u->warning_range());
    bodies.push_back({u->transform()->position(), r * r, u->isLM()});
  }
  int chosen = 0;
  for (auto _ : state)
    for (int t = 0; t < kTicksPerSecond; ++t)
      for (const auto& me : bodies) {
        int best = -1;
        float bestD = 0;
        for (size_t j = 0; j < bodies.size(); ++j) {
          const auto& o = bodies[j];
          const float dx = o.at.x - me.at.x, dz = o.at.z - me.at.z;
          const float d = dx * dx + dz * dz;
          if (d > me.range2 || o.lm == me.lm) continue;
          if (best < 0 || d < bestD) best = static_cast<int>(j), bestD = d;
        }
        chosen += best;
        benchmark::DoNotOptimize(chosen);
      }
}
BENCHMARK(BM_PlainSecond)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::CpuRatios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Print("BM_AISecond", "BM_PlainSecond");
  benchmark::Shutdown();
  return 0;
}
