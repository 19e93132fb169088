// The battle unit's per-frame and question costs, each beside a baseline in
// the same run, on the simulated clock:
//   frame      one frame of 10 heroes (the first one the player's) and 60
//              monsters made by their create chains, so each carries every
//              component its kind gets (data, attack controller, timers,
//              combat arithmetic, collider, animation, skills, actions,
//              movement with its navigation agent, AI; the player's hero its
//              screen control), driven by the game state;
//   plain      one frame of 70 plain behaviours with an empty-ish update;
//   floor      the work the frame cannot drop, written by hand: the same 70
//              units with their behaviours switched off, and 70 plain
//              behaviours that each, while the game plays, call the update
//              hooks their unit's component classes have (data, animation,
//              movement and its navigation agent) from a plain array and put
//              the node back above the ground; each unit's timer routine
//              keeps running on the task runner, as in the frame. The timer
//              routines (two step routines resumed per unit and frame) are
//              most of it, which is why the frame is measured against it;
//   questions  the six capability questions of a unit made by its create
//              chain / the same six boolean expressions over plain fields.
// After the usual table the program prints each measure divided by its
// baseline (CPU time), so the figures hold on a loaded machine.
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

#include "ai/MoveController.h"
#include "battle/GameManager.h"
#include "bench/BenchSupport.h"
#include "core/bus/MobaMessageManager.h"
#include "core/tasks/TaskManager.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"
#include "registration/ClientRegistration.h"
#include "units/AnimController.h"
#include "units/Entity.h"
#include "units/Hero.h"
#include "units/UnitComponentManager.h"

namespace {

using OmbrelClient::Battle::GameManager;
using OmbrelClient::Battle::GameState;
using OmbrelClient::Character::Entity;
using OmbrelClient::Character::Hero;
using OmbrelClient::Character::Monster;
using OmbrelClient::Character::UnitComponent;

class PlainBehaviour : public engine::Behaviour {
 public:
  float t = 0;
  void Update() override { t += 1.0f; }
};

// A battle of 10 heroes and 60 monsters, initialised and started while the
// game plays; the runner of the units' tasks and the buses are in the scene.
struct Battle {
  engine::test::World world;
  bench::SampleTables tables;  // the configuration rows the create chains read
  std::vector<engine::Ref<Entity>> units;

  Battle() {
    OmbrelClient::RegisterClient();  // the makers of the units' components
    engine::GameObject::Create("TaskManager")->AddComponent<OmbrelClient::Tasks::TaskManager>();
    engine::GameObject::Create("GlobalObject")->AddComponent<OmbrelClient::Message::MobaMessageManager>();
    GameManager::SetGameState(GameState::Game_Playing);
    for (int i = 0; i < 70; ++i) {
      const bool hero = i < 10;
      auto go = engine::GameObject::Create(hero ? "hero" : "monster");
      go->set_tag(i == 0 ? "Player" : hero ? "Hero" : "Monster");
      engine::Ref<Entity> u;
      if (hero) {
        auto h = go->AddComponent<Hero>();
        h->npc_id = i % 2 ? "1206" : "1207";
        u = h;
      } else {
        auto m = go->AddComponent<Monster>();
        m->npc_id = "10001";
        u = m;
      }
      u->unique_id = i + 1;
      u->UnitInit();
      u->UnitStart();
      units.push_back(u);
    }
    world.RunFrames(2);
  }
  ~Battle() { GameManager::SetGameState(GameState::Game_None); }
};

void BM_UnitsFrame(benchmark::State& state) {
  Battle b;
  for (auto _ : state) b.world.RunFrames(1);
}
BENCHMARK(BM_UnitsFrame);

void BM_PlainFrame(benchmark::State& state) {
  engine::test::World world;
  for (int i = 0; i < 70; ++i) engine::GameObject::Create("plain")->AddComponent<PlainBehaviour>();
  world.RunFrames(2);
  for (auto _ : state) world.RunFrames(1);
}
BENCHMARK(BM_PlainFrame);

// While the game plays: calls the update hooks of one unit's components from
// a plain array with the frame's time, then the update's own step (a node
// below the ground is put back at height 0).
class FloorBehaviour : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<UnitComponent>> components;
  engine::Ref<engine::Transform> node;
  void Update() override {
    if (!GameManager::isPlaying(GameManager::GetGameState())) return;
    const float dt = engine::Time::deltaTime();
    for (const auto& c : components) c->OnUpdate(dt);
    const engine::Vector3 p = node->position();
    if (p.y < 0) node->set_position({p.x, 0, p.z});
  }
};

void BM_FloorFrame(benchmark::State& state) {
  Battle b;
  for (auto& u : b.units) {
    u->set_enabled(false);
    auto floor = engine::GameObject::Create("floor")->AddComponent<FloorBehaviour>();
    floor->node = u->mTransform();
    floor->components = {u->data, u->animController(), u->moveController(), u->moveController()->navAgent};
  }
  b.world.RunFrames(2);
  for (auto _ : state) b.world.RunFrames(1);
}
BENCHMARK(BM_FloorFrame);

void BM_CapabilityQuestions(benchmark::State& state) {
  Battle b;
  Entity* u = b.units[1].raw();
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
  reporter.Print("BM_FloorFrame", "BM_PlainFrame");
  reporter.Print("BM_UnitsFrame", "BM_FloorFrame");
  reporter.Print("BM_CapabilityQuestions", "BM_PlainQuestions");
  benchmark::Shutdown();
  return 0;
}
