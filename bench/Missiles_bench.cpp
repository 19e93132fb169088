// Missiles in flight beside a plain loop doing the bare motion:
//   missiles  one frame of a world with 200 missiles in flight, each from
//             its own caster (200 sample heroes in a grid, 3 apart, so that
//             no two volumes overlap) toward its own target's centre, turning
//             and stepping forward, each carrying its damage node (a
//             single-target trigger sphere on a kinematic body) as a child
//             of its own node; the frame includes the 400 units' own work;
//   points    a loop moving 200 points one step toward 200 targets.
// The missiles are clear of their casters when the bench starts and fly at
// far targets, so none arrives while it runs. The configuration rows come
// from the sample game's tables (and rows of the bench's own) in a Lua state
// of the program's own. After the usual table the program prints the
// missiles' frame divided by the plain loop (CPU time), a figure that holds
// on a loaded machine.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "actions/MissileAction.h"
#include "bench/BenchSupport.h"
#include "config_data/SkillDataPool.h"
#include "core/bus/MobaMessageManager.h"
#include "core/log/ClientLogger.h"
#include "core/tasks/TaskManager.h"
#include "engine/data/ObjectFile.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"
#include "registration/ClientRegistration.h"
#include "skills/HeroAttackController.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/Hero.h"
#include "units/TeamManager.h"

namespace {

using namespace OmbrelClient;

constexpr int kMissiles = 200;
constexpr float kSpeed = 30;    // 0.99 a step
constexpr float kFar = 100000;  // no missile arrives while the bench runs

// A skill whose volumes hit on contact, and a missile perform with a
// single-target sphere of radius 0.5 and no effect object.
constexpr const char* kRows =
    "ConfigTables.SysSkillMainVo['b1801'] = { skill_type = 2, skill_trigger = 1, target_type = '2|1', "
    "hit_trigger_type = 2, hit_time = '0.2', damage_id = '8', max_num = 1 }\n"
    "ConfigTables.SysSkillPerformVo['b1801'] = { effect_id = '', effect_type = '2', effect_speed = 30, "
    "use_collider = '1|4|0.5|0' }";

engine::Vector3 Grid(int i) { return {static_cast<float>(i % 20) * 3, 0, static_cast<float>(i / 20) * 3}; }

struct MissileWorld {
  engine::test::World world{1.0 / 30.0};
  bench::SampleTables tables{kRows};
  std::vector<engine::Ref<Character::Hero>> casters, targets;
  std::vector<std::shared_ptr<Character::BaseAction>> missiles;

  MissileWorld() {
    RegisterClient();
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    engine::GameObject::Create("GlobalObject")->AddComponent<Message::MobaMessageManager>();
    Character::TeamManager::Instance()->SingletonCreate();
    ClientLogger::Level() = ClientLogger::LogLevel::Error;
    for (int i = 0; i < kMissiles; ++i) {
      const engine::Vector3 at = Grid(i);
      casters.push_back(Spawn("LM_TEAM_" + std::to_string(2 * i + 1), 2 * i + 1, at));
      targets.push_back(Spawn("BL_TEAM_" + std::to_string(2 * i + 2), 2 * i + 2, at + engine::Vector3{0, 0, kFar}));
    }
    ::SkillDataPool::Instance()->InsertData("b1801", 0);
    for (int i = 0; i < kMissiles; ++i) {
      auto m = Character::ActionManager::Missile(SkillDataKey("b1801"), "b1801", casters[i], targets[i], std::nullopt);
      if (!m || m->isDestroyed()) throw std::runtime_error("a missile was not made");
      missiles.push_back(m);
    }
    world.RunFrames(30);  // launched and clear of their casters' bodies
    for (auto& m : missiles)
      if (m->isDestroyed()) throw std::runtime_error("a missile ended early");
  }

  engine::Ref<Character::Hero> Spawn(const std::string& name, int id, engine::Vector3 at) {
    auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() +
                                                "/sample/templates/SampleHero.prefab.json");
    auto unit = engine::Instantiate(tpl)->GetComponent<Character::Hero>();
    unit->gameObject()->set_name(name);
    unit->unique_id = id;
    unit->atkController = unit->FacadeUnitComponentManager()->AddUnitComponent<Skills::HeroAttackController>();
    unit->UnitInit();
    unit->transform()->set_position(at);
    return unit;
  }
};

MissileWorld& World() {
  static MissileWorld w;
  return w;
}

void BM_MissilesFrame(benchmark::State& state) {
  auto& w = World();
  for (auto _ : state) w.world.RunFrames(1);
  for (auto& m : w.missiles)
    if (m->isDestroyed()) state.SkipWithError("a missile ended during the bench");
  state.counters["missiles"] = kMissiles;
}
BENCHMARK(BM_MissilesFrame);

void BM_PlainPointsStep(benchmark::State& state) {
  std::vector<engine::Vector3> points(kMissiles), goals(kMissiles);
  for (int i = 0; i < kMissiles; ++i) {
    points[i] = Grid(i) + engine::Vector3{0, 1, 0};
    goals[i] = Grid(i) + engine::Vector3{0, 1, kFar};
  }
  const float step = kSpeed * Character::MissileAction::kStepTime;
  for (auto _ : state) {
    for (int i = 0; i < kMissiles; ++i) points[i] = engine::Vector3::MoveTowards(points[i], goals[i], step);
    benchmark::DoNotOptimize(points.data());
    benchmark::ClobberMemory();
  }
  state.counters["points"] = kMissiles;
}
BENCHMARK(BM_PlainPointsStep);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::CpuRatios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Print("BM_MissilesFrame", "BM_PlainPointsStep");
  benchmark::Shutdown();
  return 0;
}
