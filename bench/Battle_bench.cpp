// The battle flow's costs on the sample game's battle, on the simulated clock
// (30 frames a second), each beside what it is measured against:
//   start to fight  from the start table handed to BattleManager to the first
//                   frame of play with every unit of the first wave on the
//                   map: the game states, the preload of the heroes' and
//                   monsters' pools, the spawn of 5 heroes one per frame and
//                   of a wave of 30 monsters, the start gate. Reported with
//                   the simulated frames it took (they are part of the flow,
//                   not idle time: each runs the whole frame loop);
//   battle frame    one frame of that battle once 5 enemy heroes have joined
//                   it through the spawner's spare spawn form (5 against 5
//                   with 30 monsters): units, registry, buses, the game state
//                   machine, the battle spawner and its victory check;
//   units frame     one frame of the same 40 units spawned through the same
//                   spawner and registry with the game state set to playing
//                   directly: no game manager, no battle spawner, no check.
// After the table the program prints the battle frame divided by the units
// frame (CPU time), a figure that holds on a loaded machine.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/BattleInfo.h"
#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/GameSpawner.h"
#include "battle/MapPoints.h"
#include "battle/MapManager.h"
#include "battle/Spawner.h"
#include "bench/BattleBenchSupport.h"
#include "bench/BenchSupport.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "core/log/ClientLogger.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/Entity.h"
#include "units/EntityVo.h"
#include "units/TargetTag.h"
#include "units/TeamManager.h"
#include "units/TeamType.h"

namespace {

using namespace OmbrelClient;
using Battle::BattleManager;
using Battle::GameManager;
using Battle::GameState;
using Battle::MapManager;
using Character::TargetTag;
using Character::TeamType;
using Message::BattleMessageManager;
using Message::BattleMessageType;

// Scene 9901: the sample scene 9001 with one wave of 30 monsters over the
// five wave points, no boss summon and a time limit no run reaches.
constexpr const char* kRows = R"(
  local s = {}
  for k, v in pairs(ConfigTables.SysBattleSceneVo["9001"]) do s[k] = v end
  s.battle_round_id = { 9991, 1 }
  s.times = 100000000
  s.boss_spawn_type = ""
  ConfigTables.SysBattleSceneVo["9901"] = s
  local wave = {}
  for i = 1, 30 do wave[i] = { (i % 2 == 0) and "10101" or "10102", 2, 6 + (i % 5) } end
  ConfigTables.SysBattleRoundVo["9991"] = { hero_1 = "1,2,3,4,5", camera_pos = 1, monster_2 = { wave } }
)";
constexpr const char* kOptions = "{ sceneId = '9901' }";
constexpr int kMonsters = 30;

using bench::Count;
using bench::RunUntil;

// The sample's battle scene, rows, Lua modules and the persistent GameManager.
struct SampleWorld {
  test::ClientWorld world{1.0 / 30.0};
  test::SampleBattle sample{world};
  engine::Ref<GameManager> gm;

  SampleWorld() {
    if (!sample.ok()) throw std::runtime_error("the sample battle did not set up: " + world.log().Dump());
    engine::GameObject::Find("GlobalObject")->AddComponent<Message::MobaMessageManager>();
    auto manager = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Prefab/System/GameManager"));
    engine::DontDestroyOnLoad(manager);
    gm = manager->GetComponent<GameManager>();
    if (!sample.LoadScene()) throw std::runtime_error("no battle scene: " + world.log().Dump());
    sample.Lua(kRows);
    ClientLogger::Level() = ClientLogger::LogLevel::Error;
  }

  // Start table to the first frame of play with the first wave spawned.
  bool StartToFight() {
    if (!sample.InitBattleInfo(kOptions)) return false;
    GameManager::StartGame();
    if (!RunUntil(world, [&] { return gm->startIndex == 2; }, 600)) return false;
    Message::UIMessageManager::SendMsg(Message::UIMessageType::UI_BlackPageEnd, {}, 0);
    Message::UIMessageManager::SendMsg(Message::UIMessageType::UI_BlackPageEnd, {}, 0);
    if (!RunUntil(world, [] { return GameManager::GetGameState() == GameState::Game_Preparing; }, 60)) return false;
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Control_GamePlay, {});
    return RunUntil(
        world,
        [] {
          return GameManager::GetGameState() == GameState::Game_Playing && Count(TeamType::LM, TargetTag::Hero) == 5 &&
                 Count(TeamType::BL, TargetTag::Monster) == kMonsters;
        },
        600);
  }
  bool Exit() {
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Control_GameExit, {});
    const bool none = RunUntil(world, [] { return GameManager::GetGameState() == GameState::Game_None; }, 60);
    world.RunFrames(2);
    sample.Lua("BattleManager.Clear()");
    return none;
  }
};

// The five enemy heroes of the start table, through the spare spawn form.
void AddEnemyHeroes(Battle::Spawner& spawner) {
  const auto& enemies = BattleManager::Instance()->battleInfo->enemyHeros;
  for (size_t i = 0; enemies && i < enemies->size(); ++i)
    spawner.SpawnPlayer((*enemies)[i], "Hero", TeamType::BL, static_cast<int32_t>(i) + 1, "");
}

void BM_StartToFight(benchmark::State& state) {
  SampleWorld w;
  int64_t frames = 0;
  for (auto _ : state) {
    const int start = engine::Time::frameCount();
    if (!w.StartToFight()) {
      state.SkipWithError("the battle did not reach the fight");
      break;
    }
    frames += engine::Time::frameCount() - start;
    state.PauseTiming();
    if (!w.Exit()) state.SkipWithError("the battle did not exit");
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartToFight)->Unit(benchmark::kMillisecond);

void BM_BattleFrame(benchmark::State& state) {
  SampleWorld w;
  if (!w.StartToFight()) {
    state.SkipWithError("the battle did not reach the fight");
    return;
  }
  AddEnemyHeroes(*GameManager::GetSpawner());
  w.world.RunFrames(30);
  if (Count(TeamType::BL, TargetTag::All) != kMonsters + 5) {
    state.SkipWithError("the enemy heroes did not join");
    return;
  }
  for (auto _ : state) w.world.RunFrames(1);
  if (!GameManager::isPlaying()) state.SkipWithError("the battle ended while measured");
}
BENCHMARK(BM_BattleFrame);

void BM_UnitsFrame(benchmark::State& state) {
  SampleWorld w;
  if (!w.sample.InitBattleInfo(kOptions)) {
    state.SkipWithError("no battle description");
    return;
  }
  Character::TeamManager::Instance()->SingletonCreate();
  MapManager::Instance()->SingletonCreate();
  auto spawner = engine::GameObject::Create("Spawner")->AddComponent<Battle::Spawner>();
  GameManager::SetGameState(GameState::Game_Playing);
  const auto& selfHeros = BattleManager::Instance()->battleInfo->selfHeros;
  for (size_t i = 0; selfHeros && i < selfHeros->size(); ++i)
    spawner->SpawnPlayer((*selfHeros)[i], i == 0 ? "Player" : "Hero", TeamType::LM, static_cast<int32_t>(i) + 1, "");
  AddEnemyHeroes(*spawner);
  for (int i = 1; i <= kMonsters; ++i) {
    auto vo = std::make_shared<Character::EntityVo>(Character::EntityType::Monster, i % 2 == 0 ? "10101" : "10102",
                                                    6 + i % 5, 2, Character::PlayerType::Me, 0);
    spawner->SpawnMonster(vo, TeamType::BL, 6 + i % 5);
  }
  w.world.RunFrames(30);
  if (Count(TeamType::LM, TargetTag::Hero) != 5 || Count(TeamType::BL, TargetTag::All) != kMonsters + 5) {
    state.SkipWithError("the units did not spawn");
    return;
  }
  for (auto _ : state) w.world.RunFrames(1);
}
BENCHMARK(BM_UnitsFrame);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::CpuRatios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Print("BM_BattleFrame", "BM_UnitsFrame");
  benchmark::Shutdown();
  return 0;
}
