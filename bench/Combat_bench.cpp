// Skill hits through the whole combat arithmetic, beside a baseline in the
// same run:
//   hit    one skill hit of one caster on five targets, two damage records
//          (a physical attack and a magic skill) each: temporary modifiers,
//          hit, crit and spread rolls from the engine's generator, formulas,
//          cuts, the final step with its floating numbers and cached damages,
//          and the wound action with its hit-point record; the bus messages
//          are delivered by a frame every 16 hits. The cast's configuration
//          is resolved once (DataChangeManager::SkillHit), as a cast does for
//          all its hits; hit/unresolved reads it per target and hit, through
//          the signature with ids;
//   plain  the same number of plain attribute updates (one per record and
//          target) on the targets' pools;
//   floor  what each hit must do beyond the arithmetic, per target: the plain
//          updates, and the hit's three messages with their texts built and
//          queued - the floating number (Entity_JumpFont, its JSON text), the
//          wound (Entity_Wound, its JSON text with the damage's text) and the
//          hit-point record with both units' attributes (Battle_AddDamage) -
//          delivered by a frame every 16 hits as above. The hit's own
//          figure is given against it too.
// The configuration rows come from the sample game's tables in a Lua state of
// the program's own. After the usual table the program prints the measure
// divided by its baseline (CPU time), so the figure holds on a loaded machine.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "config_data/Model_configData.h"
#include "config_data/DataInfo.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "core/log/ClientLogger.h"
#include "engine/lua/LuaState.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"
#include "registration/ClientRegistration.h"
#include "units/DataChangeManager.h"
#include "units/DataManager.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace {

using OmbrelClient::Character::AttrType;
using OmbrelClient::Character::DataChangeManager;
using OmbrelClient::Character::DataManager;
using OmbrelClient::Character::DataPoolType;
using OmbrelClient::Character::MovingEntity;

constexpr float kHp = 1e9f;

// One caster and five targets with attribute pools.
struct Battle {
  engine::test::World world;
  bench::SampleTables tables;  // the configuration rows the hits read
  engine::Ref<MovingEntity> caster;
  std::vector<engine::Ref<MovingEntity>> targets;

  Battle() {
    OmbrelClient::RegisterClient();  // the makers of the units' components
    engine::GameObject::Create("GlobalObject")->AddComponent<OmbrelClient::Message::MobaMessageManager>();
    caster = Spawn("Hero", "player", 1, {{AttrType::Attack, 300}, {AttrType::HitProp, 1}, {AttrType::CritProp, 0.2f}});
    for (int i = 0; i < 5; ++i)
      targets.push_back(Spawn("Monster", "10001", 10 + i,
                              {{AttrType::DefenseP, 40}, {AttrType::DefenseM, 30}, {AttrType::DodgeProp, 0.1f}}));
  }

  static engine::Ref<MovingEntity> Spawn(const char* tag, const char* npc, int id, std::map<AttrType, float> attrs) {
    auto go = engine::GameObject::Create(tag);
    go->set_tag(tag);
    auto u = go->AddComponent<MovingEntity>();
    u->data = u->FacadeUnitComponentManager()->AddUnitComponent<DataManager>();
    u->data->InitPropertyFunctions();
    attrs[AttrType::HpMax] = attrs[AttrType::Hp] = kHp;
    std::map<int32_t, float> pool;
    for (auto [k, v] : attrs) pool[static_cast<int32_t>(k)] = v;
    u->data->InitDataPool(&pool);
    u->unique_id = id;
    u->npc_id = npc;
    u->UnitInit();
    return u;
  }
};

const DataChangeManager::IdList kRecords = std::vector<std::string>{"101", "102"};

void BM_SkillHit(benchmark::State& state) {
  Battle b;
  float dealt = 0;
  int64_t hits = 0;
  const auto cast = DataChangeManager::SkillHit::Resolve("1001", kRecords);
  for (auto _ : state) {
    for (auto& t : b.targets) dealt += t->dataChange()->doSkillWoundAction(b.caster, cast, 3);
    if ((++hits & 15) == 0) {
      b.world.RunFrames(1);
      for (auto& t : b.targets) t->SetHp(kHp);
    }
    benchmark::DoNotOptimize(dealt);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SkillHit);

void BM_SkillHit_Unresolved(benchmark::State& state) {
  Battle b;
  float dealt = 0;
  int64_t hits = 0;
  for (auto _ : state) {
    for (auto& t : b.targets) dealt += t->dataChange()->doSkillWoundAction(b.caster, "1001", kRecords, 3);
    if ((++hits & 15) == 0) {
      b.world.RunFrames(1);
      for (auto& t : b.targets) t->SetHp(kHp);
    }
    benchmark::DoNotOptimize(dealt);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SkillHit_Unresolved);

void BM_PlainAttributeUpdates(benchmark::State& state) {
  Battle b;
  for (auto _ : state) {
    for (auto& t : b.targets)
      for (int r = 0; r < 2; ++r) t->data->AddProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::Hp), -1);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainAttributeUpdates);

void BM_SkillHitMessagesFloor(benchmark::State& state) {
  using namespace OmbrelClient::Message;
  Battle b;
  int64_t hits = 0;
  const float damage = -1234.5678f;
  for (auto _ : state) {
    for (auto& t : b.targets) {
      for (int r = 0; r < 2; ++r) t->data->AddProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::Hp), -1);
      nlohmann::ordered_json font;
      font["battleFontType"] = 1;
      font["damage"] = damage;
      EntityMessageManager::SendMsg(EntityMessageType::Entity_JumpFont, t->unique_id, engine::Variant(font.dump()));
      nlohmann::ordered_json wound;
      wound["unique_id"] = std::to_string(b.caster->unique_id);
      wound["damage"] = engine::Variant(damage).ToString();
      EntityMessageManager::SendMsg(EntityMessageType::Entity_Wound, t->unique_id, engine::Variant(wound.dump()));
      auto record = DataInfo::Create("1001", std::string("101,102"), static_cast<int32_t>(AttrType::Hp), damage,
                                     t, b.caster);
      BattleMessageManager::SendMsg(BattleMessageType::Battle_AddDamage, engine::Variant(record));
    }
    if ((++hits & 15) == 0) b.world.RunFrames(1);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SkillHitMessagesFloor);


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::CpuRatios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Print("BM_SkillHit", "BM_PlainAttributeUpdates");
  reporter.Print("BM_SkillHit_Unresolved", "BM_PlainAttributeUpdates");
  reporter.Print("BM_SkillHitMessagesFloor", "BM_PlainAttributeUpdates");
  reporter.Print("BM_SkillHit", "BM_SkillHitMessagesFloor");
  benchmark::Shutdown();
  return 0;
}
