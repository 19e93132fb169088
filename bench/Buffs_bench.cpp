// A battle frame of 40 units each holding five buffs, beside the frame of the
// same 40 units without them, in the same run:
//   frame/buffs  one frame (1/30 s) of a playing battle whose 40 units each
//                carry three periodic buffs (a 10 hit-point loss every second,
//                re-applied through its start action and a data-change action,
//                with its hit-point record and floating number) and two
//                lasting ones (attack +15), none of which ends: the buff
//                managers' tick over five buffs per unit, the re-applications
//                that fall due, their messages delivered by the next frame;
//   frame/buffs+higheffects  the frame with buffs whose units also hold three
//                lasting protective high effects each: a life shield and a
//                reflection (both hearing every unit's wound message of the
//                periodic buffs) and a defence stance;
//   frame/plain  the same frame of the same units without buffs.
// The buff rows are generated into the sample game's tables of the program's
// own Lua state. After the usual table the program prints each frame with
// buffs divided by the plain frame (CPU time), so the figure holds on a
// loaded machine.
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "battle/GameManager.h"
#include "bench/BenchSupport.h"
#include "core/bus/MobaMessageManager.h"
#include "effects/BuffManager.h"
#include "units/EntityList.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"
#include "registration/ClientRegistration.h"
#include "units/DataManager.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace {

using OmbrelClient::Battle::GameManager;
using OmbrelClient::Battle::GameState;
using OmbrelClient::Character::ActionManager;
using OmbrelClient::Character::AttrType;
using OmbrelClient::Character::BuffManager;
using OmbrelClient::Character::DataManager;
using OmbrelClient::Character::MovingEntity;

constexpr float kHp = 1e9f;
constexpr int kUnits = 40;

// Three periodic buffs and two lasting ones, none of which ends.
const char* kRows = R"(
for i = 1, 3 do
  ConfigTables.SysSkillBuffVo[tostring(2590 + i)] = {
    buff_name = "Bleed", buff_type = 2, buff_time = "0", probability = "100", effective_time = 1,
    max_layers = 0, show_icon = "1", buff_icon = "icon", damage_id = "108", conditions = {},
  }
end
for i = 4, 5 do
  ConfigTables.SysSkillBuffVo[tostring(2590 + i)] = {
    buff_name = "Might", buff_type = 1, buff_time = "0", probability = "100", effective_time = 0, revert = 1,
    max_layers = 0, show_icon = "1", buff_icon = "icon", damage_id = "106", conditions = {},
  }
end
-- Lasting protective high effects: a life shield, a reflection, a defence stance.
ConfigTables.SysSkillHigheffVo["3791"] = { higheff_id = "3791", higheff_type = "17|100000|0.2", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} }
ConfigTables.SysSkillHigheffVo["3792"] = { higheff_id = "3792", higheff_type = "64|100000|0.5", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} }
ConfigTables.SysSkillHigheffVo["3793"] = { higheff_id = "3793", higheff_type = "61|100000", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} }
)";

struct Battle {
  engine::test::World world;
  bench::SampleTables tables{kRows};
  std::vector<engine::Ref<MovingEntity>> units;

  std::vector<std::shared_ptr<OmbrelClient::Character::BaseAction>> highEffects;

  explicit Battle(bool buffs, bool highEffs = false) {
    OmbrelClient::RegisterClient();  // the makers of the units' components and of the buff actions
    engine::GameObject::Create("GlobalObject")->AddComponent<OmbrelClient::Message::MobaMessageManager>();
    GameManager::SetGameState(GameState::Game_Playing);
    for (int i = 0; i < kUnits; ++i) units.push_back(Spawn(i % 2 ? "Hero" : "Monster", 10 + i));
    if (buffs)
      for (auto& u : units) {
        BuffManager::Of(u)->useProbability = false;  // no roll: every unit holds all five
        for (int b = 1; b <= 5; ++b) ActionManager::AddBuff(std::to_string(2590 + b), 1, u, u, true);
      }
    if (highEffs)
      for (auto& u : units) {
        auto list = std::make_shared<OmbrelClient::Character::EntityList>(std::vector<engine::Ref<OmbrelClient::Character::Entity>>{u});
        highEffects.push_back(ActionManager::ShengMingHuDun("3791", list, u));
        highEffects.push_back(ActionManager::FanShang("3792", list, u));
        highEffects.push_back(ActionManager::FangYu("3793", u));
      }
    world.RunFrames(30);  // past the adds' notices, into the steady state
  }
  ~Battle() { GameManager::SetGameState(GameState::Game_None); }

  static engine::Ref<MovingEntity> Spawn(const char* tag, int id) {
    auto go = engine::GameObject::Create(std::string(tag) + std::to_string(id));
    go->set_tag(tag);
    auto u = go->AddComponent<MovingEntity>();
    u->data = u->FacadeUnitComponentManager()->AddUnitComponent<DataManager>();
    u->data->InitPropertyFunctions();
    std::map<int32_t, float> pool{{static_cast<int32_t>(AttrType::HpMax), kHp},
                                  {static_cast<int32_t>(AttrType::Hp), kHp},
                                  {static_cast<int32_t>(AttrType::Attack), 100}};
    u->data->InitDataPool(&pool);
    u->unique_id = id;
    u->npc_id = "10001";
    u->UnitInit();
    return u;
  }
};

void Frames(benchmark::State& state, bool buffs, bool highEffs = false) {
  Battle b(buffs, highEffs);
  int64_t frames = 0;
  for (auto _ : state) {
    b.world.RunFrames(1);
    if ((++frames % 3000) == 0)
      for (auto& u : b.units) u->SetHp(kHp);
  }
  size_t held = 0;
  for (auto& u : b.units) held += BuffManager::Of(u)->buffList.size();
  state.counters["buffs"] = static_cast<double>(held);
  size_t holding = 0;
  for (auto& h : b.highEffects) holding += h && !h->isDestroyed();
  state.counters["higheffects"] = static_cast<double>(holding);
  state.SetItemsProcessed(state.iterations());
}

void BM_FrameWithBuffs(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_FrameWithBuffs);

void BM_FrameWithBuffsAndHighEffects(benchmark::State& state) { Frames(state, true, true); }
BENCHMARK(BM_FrameWithBuffsAndHighEffects);

void BM_FramePlain(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_FramePlain);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::CpuRatios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Print("BM_FrameWithBuffs", "BM_FramePlain");
  reporter.Print("BM_FrameWithBuffsAndHighEffects", "BM_FramePlain");
  reporter.Print("BM_FrameWithBuffsAndHighEffects", "BM_FrameWithBuffs");
  benchmark::Shutdown();
  return 0;
}
