// A full cast of an initiative skill beside the frames it takes:
//   cast    one cast of a sample hero's initiative skill from StartAction to
//           its end: the checks, the target gathering, the locks of the
//           unit's timers, the wind-up (ready) action, the commit (cost,
//           cooldown, messages), the start action with its behaviour and
//           perform, the recovery and the end, over the frames it lasts;
//   frames  the same number of frames of the same world without the cast.
// The configuration rows come from the sample game's tables (and one row of
// the bench's own) in a Lua state of the program's own. After the usual
// table the program prints the cast divided by its frames (CPU time), a
// figure that holds on a loaded machine.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "bench/BenchSupport.h"
#include "core/bus/MobaMessageManager.h"
#include "core/log/ClientLogger.h"
#include "core/tasks/TaskManager.h"
#include "engine/data/ObjectFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"
#include "registration/ClientRegistration.h"
#include "skills/HeroAttackController.h"
#include "skills/Skill.h"
#include "units/DataManager.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/Hero.h"
#include "units/TeamManager.h"

namespace {

using namespace OmbrelClient;

// 0.1 s wind-up, 0.3 s effect, 0.1 s recovery; one start perform; a target.
constexpr const char* kRows =
    "ConfigTables.SysSkillMainVo['b1201'] = { skill_type = 2, skill_trigger = 1, skill_logic_type = 2, "
    "skill_phase = '0.1,0.3,0.1', start_action_ids = 'p1013', damage_id = '8', max_num = 1, target_type = '2|2', "
    "effective_range = '4', interrupt = 1 }";

struct CastWorld {
  engine::test::World world{1.0 / 30.0};
  bench::SampleTables tables{kRows};
  engine::Ref<Character::Hero> caster, foe;
  std::shared_ptr<Skills::Skill> skill;
  int castFrames = 0;

  CastWorld() {
    RegisterClient();
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    engine::GameObject::Create("GlobalObject")->AddComponent<Message::MobaMessageManager>();
    Character::TeamManager::Instance()->SingletonCreate();
    ClientLogger::Level() = ClientLogger::LogLevel::Error;
    caster = Spawn("LM_TEAM_1", 1, {"b1201"}, {0, 0, 0});
    foe = Spawn("BL_TEAM_2", 2, {}, {1, 0, 0});
    skill = caster->getSkillById("b1201");
    if (!skill) throw std::runtime_error("no skill b1201");
    world.RunFrames(2);
    castFrames = Cast();
    if (castFrames <= 0) throw std::runtime_error("the cast did not run");
  }

  engine::Ref<Character::Hero> Spawn(const std::string& name, int id, std::vector<std::string> skills,
                                     engine::Vector3 at) {
    auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() +
                                                "/sample/templates/SampleHero.prefab.json");
    auto unit = engine::Instantiate(tpl)->GetComponent<Character::Hero>();
    unit->gameObject()->set_name(name);
    unit->unique_id = id;
    unit->skills = std::move(skills);
    unit->atkController = unit->FacadeUnitComponentManager()->AddUnitComponent<Skills::HeroAttackController>();
    unit->UnitInit();
    unit->transform()->set_position(at);
    for (auto [a, v] : {std::pair{Character::AttrType::HpMax, 1e9f}, {Character::AttrType::Hp, 1e9f},
                        {Character::AttrType::HitProp, 1.0f}})
      unit->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(a), v);
    return unit;
  }

  // One whole cast; the frames it took.
  int Cast() {
    skill->set_attackTarget(foe);
    if (!skill->StartAction()) return -1;
    int frames = 0;
    while (skill->IsCastting() && frames < 200) {
      world.RunFrames(1);
      ++frames;
    }
    return frames;
  }
};

CastWorld& World() {
  static CastWorld w;
  return w;
}

void BM_InitiativeCast(benchmark::State& state) {
  auto& w = World();
  for (auto _ : state) benchmark::DoNotOptimize(w.Cast());
  state.counters["frames"] = w.castFrames;
}
BENCHMARK(BM_InitiativeCast);

void BM_FramesWithoutCast(benchmark::State& state) {
  auto& w = World();
  for (auto _ : state) w.world.RunFrames(w.castFrames);
  state.counters["frames"] = w.castFrames;
}
BENCHMARK(BM_FramesWithoutCast);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::CpuRatios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Print("BM_InitiativeCast", "BM_FramesWithoutCast");
  benchmark::Shutdown();
  return 0;
}
