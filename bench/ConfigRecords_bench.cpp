// Configuration records over the sample game's Lua tables (DataManager in a
// Lua state of its own): cached record lookups against a plain map lookup of
// the same shared records, and the first lookup of 1,000 skill rows (fetch and
// parse into the skill-data pool) against fetching the same rows unparsed.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BenchSupport.h"
#include "config_data/BuffDataMgr.h"
#include "config_data/DamageDataMgr.h"
#include "config_data/HighEffectDataMgr.h"
#include "config_data/Model_configData.h"
#include "config_data/PerformDataMgr.h"
#include "config_data/SkillDataPool.h"
#include "core/log/ClientLogger.h"
#include "engine/lua/LuaState.h"
#include "engine/platform/FileSystem.h"
#include "engine/test/World.h"

namespace {

using namespace OmbrelClient::Core::Model;

constexpr int kSkillRows = 1000;

// One client for the whole run (the record managers are its singletons) with
// the sample's tables in a Lua state that Model_configData asks, plus
// kSkillRows copies of the sample's fullest skill row ("b1" .. "b1000").
struct Client {
  engine::test::World world;
  bench::SampleTables tables{"for i = 1, " + std::to_string(kSkillRows) +
                             " do local row = {} for k, v in pairs(ConfigTables.SysSkillMainVo['1002']) do row[k] = v "
                             "end ConfigTables.SysSkillMainVo['b' .. i] = row end"};
};
Client& Tables() {
  static Client client;
  return client;
}

const std::vector<std::string> kBuffs = {"2001", "2002", "2003", "2004"};

// --- cached lookups ------------------------------------------------------

void BM_CachedLookup_PlainMap(benchmark::State& state) {
  Tables();
  std::unordered_map<std::string, std::shared_ptr<BuffData>> map;
  for (const auto& id : kBuffs) map.emplace(id, BuffDataMgr::Instance()->GetVoImpl(id));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(map.find(kBuffs[i++ & 3])->second);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CachedLookup_PlainMap);

void BM_CachedLookup_Buff(benchmark::State& state) {
  Tables();
  auto& buffs = *BuffDataMgr::Instance();
  for (const auto& id : kBuffs) buffs.GetVo(id, 1);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(buffs.GetVo(kBuffs[i++ & 3], 2));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CachedLookup_Buff);

void BM_CachedLookup_HighEffect(benchmark::State& state) {
  Tables();
  auto& effects = *HighEffectDataMgr::Instance();
  const std::vector<std::string> ids = {"3001", "3002", "3003", "3004"};
  for (const auto& id : ids) effects.GetVo(id, 1);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(effects.GetVo(ids[i++ & 3], 2));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CachedLookup_HighEffect);

void BM_CachedLookup_Perform(benchmark::State& state) {
  Tables();
  auto& performs = *PerformDataMgr::Instance();
  const std::vector<std::string> ids = {"p1001", "p1002", "p1003", "p1004"};
  for (const auto& id : ids) performs.GetVo(id);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(performs.GetVo(ids[i++ & 3]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CachedLookup_Perform);

void BM_CachedLookup_Damage(benchmark::State& state) {
  Tables();
  auto& damage = *DamageDataMgr::Instance();
  const std::vector<std::string> ids = {"1", "2", "3", "4"};
  for (const auto& id : ids) damage.GetVo(id);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(damage.GetVo(ids[i++ & 3]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CachedLookup_Damage);

// The skill code's lookup: advancement 2 falls back to the level-1 variant.
void BM_CachedLookup_SkillWithFallback(benchmark::State& state) {
  Tables();
  auto& pool = *SkillDataPool::Instance();
  pool.InsertData("1004", 0);
  const SkillDataKey key("1004", 2, 1, 0);
  for (auto _ : state) benchmark::DoNotOptimize(pool.GetData(key));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CachedLookup_SkillWithFallback);

// --- first lookup of 1,000 skill rows ------------------------------------

std::vector<std::string> SkillIds() {
  std::vector<std::string> ids;
  for (int i = 1; i <= kSkillRows; ++i) ids.push_back("b" + std::to_string(i));
  return ids;
}

// The floor: each row asked of Lua once (base and level-up rows), unparsed.
void BM_FirstSkillLookup_RowsOnly(benchmark::State& state) {
  Tables();
  const auto ids = SkillIds();
  for (auto _ : state) {
    for (const auto& id : ids) {
      benchmark::DoNotOptimize(Model_configData::Get_configData_byId("SysSkillMainVo", id));
      benchmark::DoNotOptimize(Model_configData::Get_configData_byId("SysSkillLevelupVo", id));
    }
  }
  state.SetItemsProcessed(state.iterations() * kSkillRows);
}
BENCHMARK(BM_FirstSkillLookup_RowsOnly)->Unit(benchmark::kMillisecond);

// The pool emptied, then every skill inserted and looked up as the skill factory does.
void BM_FirstSkillLookup_Parsed(benchmark::State& state) {
  Tables();
  const auto ids = SkillIds();
  auto& pool = *SkillDataPool::Instance();
  for (auto _ : state) {
    pool.SingletonDestroy();
    for (const auto& id : ids) {
      pool.InsertData(id, 0);
      benchmark::DoNotOptimize(pool.GetData(id, 0, 1, 0));
    }
  }
  state.SetItemsProcessed(state.iterations() * kSkillRows);
}
BENCHMARK(BM_FirstSkillLookup_Parsed)->Unit(benchmark::kMillisecond);

}  // namespace
