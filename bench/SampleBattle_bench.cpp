// The lobby's sample battle simulated as fast as one core runs it, on the
// simulated clock (30 frames a second):
//   BM_SampleBattle  one whole battle per iteration, from the Lua lobby's
//                    start table (scene 66001: the player's five heroes on
//                    auto-battle against three waves of ten monsters, the last
//                    with the boss) to the result Lua receives. Its counter
//                    "ratio" is the battle's simulated duration over the wall
//                    time it took, printed after the table as
//                    "BM_SampleBattle <ratio> x real time";
//   BM_BattleFrame   one frame of that battle while it runs (the first wave
//                    and the heroes fighting): units, AI, skills, buses, the
//                    game state machine, the spawner and its victory check;
//   BM_UnitsFrame    one frame of the same units (the five heroes and the
//                    first wave's ten monsters, with all their components)
//                    spawned through the same spawner and registry with the
//                    game state set to playing directly: no game manager, no
//                    battle spawner, no check.
// After the table: the battle frame over the units frame (CPU time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/MapPoints.h"
#include "battle/Spawner.h"
#include "bench/BattleBenchSupport.h"
#include "bench/BenchSupport.h"
#include "core/bus/MobaMessageManager.h"
#include "core/log/ClientLogger.h"
#include "engine/assets/Resources.h"
#include "engine/base/Random.h"
#include "engine/lua/LuaTable.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "lua_host/LuaTimerManager.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/EntityVo.h"
#include "units/TargetTag.h"
#include "units/TeamManager.h"
#include "units/TeamType.h"

namespace {

using namespace OmbrelClient;
using Battle::GameManager;
using Battle::GameState;
using Battle::MapManager;
using Character::TargetTag;
using Character::TeamType;

constexpr double kDt = 1.0 / 30.0;
constexpr int kFirstWave = 10;

using bench::Count;
using bench::RunUntil;

// The sample's Lua, scene rows and the managers the lobby finds at start-up.
struct Lobby {
  test::ClientWorld world{kDt};
  test::SampleBattle sample{world};

  Lobby() {
    if (!sample.ok()) throw std::runtime_error("the sample did not set up: " + world.log().Dump());
    auto global = engine::GameObject::Find("GlobalObject");
    global->AddComponent<Message::MobaMessageManager>();
    global->AddComponent<OmbrelScript::LuaTimerManager>();
    ClientLogger::Level() = ClientLogger::LogLevel::Error;
    sample.Lua("print = function() end");  // the result lines stay out of the table
  }
  void AddGameManager() {
    auto manager = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Prefab/System/GameManager"));
    engine::DontDestroyOnLoad(manager);
  }
  bool Start() {
    engine::Random::InitState(1);
    const auto started = sample.Get("SampleBattle.Run()");
    const auto table = sample.Get("SampleBattle.run");
    run = table.is<std::shared_ptr<engine::lua::LuaTable>>() ? table.as<std::shared_ptr<engine::lua::LuaTable>>()
                                                             : nullptr;
    return started.is<bool>() && started.as<bool>() && run;
  }
  // Read from the run's table each frame (not a Lua chunk compiled a frame).
  bool Ended() { return run && run->Get("ended").ToString() == "True"; }
  std::shared_ptr<engine::lua::LuaTable> run;
  bool Left() {
    return RunUntil(world, [] { return GameManager::GetGameState() == GameState::Game_None; }, 120);
  }
};

void BM_SampleBattle(benchmark::State& state) {
  Lobby lobby;
  lobby.AddGameManager();
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    const int first = engine::Time::frameCount();
    if (!lobby.Start() || !RunUntil(lobby.world, [&] { return lobby.Ended(); }, 30 * 400)) {
      state.SkipWithError("the battle did not reach its result");
      break;
    }
    simulated += (engine::Time::frameCount() - first) * kDt;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.PauseTiming();
    if (!lobby.Left()) state.SkipWithError("the battle was not left");
    lobby.world.RunFrames(2);
    lobby.sample.Lua("BattleManager.Clear()");
    state.ResumeTiming();
  }
  if (wall > 0) {
    state.counters["ratio"] = simulated / wall;
    state.counters["sim_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
  }
}
BENCHMARK(BM_SampleBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BattleFrame(benchmark::State& state) {
  Lobby lobby;
  lobby.AddGameManager();
  if (!lobby.Start() ||
      !RunUntil(
          lobby.world,
          [] {
            return GameManager::isPlaying() && Count(TeamType::LM, TargetTag::Hero) == 5 &&
                   Count(TeamType::BL, TargetTag::Monster) == kFirstWave;
          },
          30 * 60)) {
    state.SkipWithError("the battle did not reach the fight");
    return;
  }
  for (auto _ : state) lobby.world.RunFrames(1);
  if (!GameManager::isPlaying() || lobby.Ended()) state.SkipWithError("the battle ended while measured");
}
BENCHMARK(BM_BattleFrame)->Iterations(150);

void BM_UnitsFrame(benchmark::State& state) {
  Lobby lobby;
  if (!lobby.sample.LoadScene() || !lobby.sample.InitBattleInfo("{ sceneId = '66001' }")) {
    state.SkipWithError("no battle scene or description");
    return;
  }
  Character::TeamManager::Instance()->SingletonCreate();
  MapManager::Instance()->SingletonCreate();
  auto spawner = engine::GameObject::Create("Spawner")->AddComponent<Battle::Spawner>();
  GameManager::SetGameState(GameState::Game_Playing);
  const auto& selfHeros = Battle::BattleManager::Instance()->battleInfo->selfHeros;
  for (size_t i = 0; selfHeros && i < selfHeros->size(); ++i)
    spawner->SpawnPlayer((*selfHeros)[i], i == 0 ? "Player" : "Hero", TeamType::LM, static_cast<int32_t>(i) + 1, "");
  for (int i = 0; i < kFirstWave; ++i) {
    auto vo = std::make_shared<Character::EntityVo>(Character::EntityType::Monster, i < 8 ? "10101" : "10102", 6 + i % 4,
                                                    2, Character::PlayerType::Me, 0);
    spawner->SpawnMonster(vo, TeamType::BL, 6 + i % 4);
  }
  lobby.world.RunFrames(2);
  if (Count(TeamType::LM, TargetTag::Hero) != 5 || Count(TeamType::BL, TargetTag::Monster) != kFirstWave) {
    state.SkipWithError("the units did not spawn");
    return;
  }
  for (auto _ : state) lobby.world.RunFrames(1);
}
BENCHMARK(BM_UnitsFrame)->Iterations(150);

// The ratio counter of BM_SampleBattle, kept as the console reporter shows it:
// of the last run, or with repetitions of their median (the spread rows after
// it are no ratio).
class Reporter : public bench::CpuRatios {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.error_occurred || r.run_name.str().rfind("BM_SampleBattle", 0) != 0 || !r.counters.count("ratio"))
        continue;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      ratio_ = r.counters.at("ratio").value;
    }
    CpuRatios::ReportRuns(runs);
  }
  double ratio() const { return ratio_; }

 private:
  double ratio_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.ratio() > 0) std::printf("BM_SampleBattle %.0f x real time\n", reporter.ratio());
  reporter.Print("BM_BattleFrame/iterations:150", "BM_UnitsFrame/iterations:150");
  benchmark::Shutdown();
  return 0;
}
