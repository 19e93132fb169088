// The battle unit's per-frame and question costs, each beside a baseline in
// the same run, on the simulated clock:
//   frame      one frame of 10 heroes and 60 monsters driven by the game state,
//              each updating its components (timers, AI manager, data) / one
//              frame of 70 plain behaviours with an empty-ish update;
//   questions  the six capability questions of a unit with timers and an AI
//              manager / the same six boolean expressions over plain fields.
// After the usual table the program prints each measure divided by its
// baseline (CPU time), so the figures hold on a loaded machine.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIManager.h"
#include "battle/GameManager.h"
#include "core/tasks/TaskManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"
#include "skills/CrickTime.h"
#include "units/DataManager.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace {

using OmbrelClient::Battle::GameManager;
using OmbrelClient::Battle::GameState;
using OmbrelClient::Character::DataManager;
using OmbrelClient::Character::MovingEntity;

class PlainBehaviour : public engine::Behaviour {
 public:
  float t = 0;
  void Update() override { t += 1.0f; }
};


void BM_UnitsFrame(benchmark::State& state) {
  engine::test::World world;
  engine::GameObject::Create("TaskManager")->AddComponent<OmbrelClient::Tasks::TaskManager>();
  GameManager::SetGameState(GameState::Game_Playing);
  std::vector<engine::Ref<MovingEntity>> units;
  for (int i = 0; i < 70; ++i) {
    auto go = engine::GameObject::Create(i < 10 ? "hero" : "monster");
    go->set_tag(i < 10 ? "Hero" : "Monster");
    auto u = go->AddComponent<MovingEntity>();
    u->data = u->FacadeUnitComponentManager()->AddUnitComponent<DataManager>();
    u->UnitInit();
    u->UnitStart();
    units.push_back(u);
  }
  world.RunFrames(2);
  for (auto _ : state) world.RunFrames(1);
  GameManager::SetGameState(GameState::Game_None);
}
BENCHMARK(BM_UnitsFrame);

void BM_PlainFrame(benchmark::State& state) {
  engine::test::World world;
  for (int i = 0; i < 70; ++i) engine::GameObject::Create("plain")->AddComponent<PlainBehaviour>();
  world.RunFrames(2);
  for (auto _ : state) world.RunFrames(1);
}
BENCHMARK(BM_PlainFrame);

void BM_CapabilityQuestions(benchmark::State& state) {
  engine::test::World world;
  auto u = engine::GameObject::Create("hero")->AddComponent<MovingEntity>();
  u->set_isLive(true);
  int yes = 0;
  for (auto _ : state) {
    yes += u->CanMove() + u->CanRoatate() + u->CanAction() + u->CanSkill() + u->CanAttack() + u->CanAIControl();
    benchmark::DoNotOptimize(yes);
  }
  state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_CapabilityQuestions);

}  // namespace

// Outside the unnamed namespace and called out of line, so that the compiler
// cannot fold the baseline's questions away.
namespace bench_plain {
struct Flags {
  bool live = true, high = true, move = true, action = true, attack = true, skill = true, ai = true, rotate = true;
  float wait = 0, act = 0, sk = 0, atk = 0, aiCool = 0;
  int states[100] = {};
};
[[gnu::noinline]] int Ask(const Flags& f) {
  return (f.live && f.high && f.move && f.wait <= 0) + (f.live && f.rotate && f.wait <= 0) +
         (f.live && f.high && f.action && f.act <= 0) +
         (f.skill && f.states[21] <= 0 && f.states[3] <= 0 && f.states[6] <= 0 && f.live && f.high && f.action &&
          f.act <= 0 && f.sk <= 0) +
         (f.live && f.high && f.action && f.act <= 0 && f.states[21] <= 0 && f.attack && f.atk <= 0) +
         (f.ai && f.live && f.high && f.states[20] <= 0 && f.aiCool <= 0);
}
}  // namespace bench_plain

namespace {
void BM_PlainQuestions(benchmark::State& state) {
  bench_plain::Flags f;
  int yes = 0;
  for (auto _ : state) {
    yes += bench_plain::Ask(f);
    benchmark::DoNotOptimize(yes);
  }
  state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_PlainQuestions);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::CpuRatios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Print("BM_UnitsFrame", "BM_PlainFrame");
  reporter.Print("BM_CapabilityQuestions", "BM_PlainQuestions");
  benchmark::Shutdown();
  return 0;
}
