// The spawner's preloading ahead of a battle: the hero lists and the wave
// count, one instance of every hero model in its side's pool, as many of
// every monster model as the busiest round of the battle needs, the sounds
// and effects of those models, and the shared effects and sounds.
#include <algorithm>
#include <map>

#include "battle/BattleManager.h"
#include "battle/GameSpawner.h"
#include "battle/MapManager.h"
#include "config_data/BattleSceneDataTool.h"
#include "config_data/HeroDataTool.h"
#include "config_data/Model_configData.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "engine/assets/AudioClip.h"
#include "engine/lua/LuaTable.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "lua_api/LuaHelper.h"
#include "lua_host/ErrorMessages.h"
#include "lua_host/Util.h"
#include "resources/ResourceManager.h"
#include "resources/ResourcesType.h"
#include "units/UnitTypes.h"

namespace OmbrelClient::Battle {

using Character::EntityType;
using Core::Model::HeroDataTool;
using OmbrelScript::Util;
using Resource::ResourceManager;
using Resource::ResourcesType;

namespace {

using LuaTableRef = std::shared_ptr<engine::lua::LuaTable>;

// Hero and monster preloading pass the same three values to doPreloadPool, so a change here
// affects the pools of both sides.
constexpr int32_t kCullAbove = 100;
constexpr int32_t kCullDelay = 20;
constexpr int32_t kCullMaxPerPass = 5;
// The battle that preloads no monsters.
constexpr int32_t kNoMonsterPreloadBattle = 100100;

// Dereferences battleInfo unchecked: the battle manager must hold one before any routine here
// runs.
BattleInfo& Info() { return *BattleManager::Instance()->battleInfo; }

// Gives nullptr for a value that is not a table. Wave data may hold an empty text between its
// entries, and the loops skip it through this test.
LuaTableRef TableOf(const engine::Variant& v) {
  if (!v.is<LuaTableRef>()) return nullptr;
  auto t = v.as<LuaTableRef>();
  return t && !t->IsNull() ? t : nullptr;
}

LuaTableRef Row(const std::string& table, const std::string& key) {
  auto row = Model_configData::Get_configData_byId(table, key);
  return row && !row->IsNull() ? row : nullptr;
}

// A number of the resource table (a JSON number or a numeric text); -1 otherwise.
int32_t ResInt(const engine::VariantMap& row, std::string_view key) {
  // A missing key also gives -1, which cannot pass the test for bundle_type 1. A fraction is cut
  // towards zero.
  for (const auto& [k, v] : row)
    if (k == key) return v.isNumber() ? static_cast<int32_t>(v.ToDouble()) : -1;
  return -1;
}

std::string ResText(const engine::VariantMap& row, std::string_view key) {
  for (const auto& [k, v] : row)
    if (k == key) return v.is<std::string>() ? v.str() : std::string();
  return {};
}

// Used for faulty config or resource data: the text goes to the log and also into a dialog on
// screen.
void ShowInfo(const std::string& text) {
  ClientLogger::Error(text);
  Framework::CViewHelper::OpenInfoView(engine::Variant(text), "确定");
}

}  // namespace

// The order matters: the wave count and hero lists come first because the hero preload reads those
// lists. Each yielded routine finishes before the next begins, so the pools are filled one side at
// a time and Battle_Preload_End goes out last, even when the monster preload gave up.
engine::Routine GameSpawner::PreLoad_Coroutine() {
  InitMonsterConfig();
  InitAllHeroes();
  co_yield doPreLoadHeros(TeamType::LM, 1);
  co_yield doPreLoadHeros(TeamType::BL, 1);
  co_yield doPreLoadMonster(TeamType::BL);
  co_yield engine::WaitForNextFrame{};
  // Started without a yield, so the end message does not wait for the shared sounds and effects.
  StartCoroutine(doPreLoadResources(0));
  ClientLogger::Info("====> 预加载完毕");
  auto results = Util::CallMethod("OmbrelSceneManager", "GetSceneName");
  const std::string sceneName = results.empty() ? std::string() : Util::LuaString(results[0]);
  Message::BattleMessageManager::SendMsg(Message::BattleMessageType::Battle_Preload_End, engine::Variant(sceneName));
}

void Spawner::InitMonsterConfig() {
  const BattleInfo& info = Info();
  auto waves = Core::Model::BattleSceneDataTool::GetSceneWaveInfo(info.sceneId, info.roundIndex);
  // A scene or round without wave information counts as 0 waves.
  totalWaveCount = waves ? waves->Length() : 0;
}

void Spawner::InitAllHeroes() {
  BattleInfo& info = Info();
  // Outside PVP the enemy side gets a fresh empty list, so no heroes of an earlier battle stay in
  // it.
  blEntity() = info.isPVP && info.enemyHeros ? info.enemyHeros : std::make_shared<Records>();
  if (!info.selfHeros) info.selfHeros = std::make_shared<Records>();
  // The spawner and the battle info share this one list, so partners appended below also show up
  // in info.selfHeros.
  lmEntity() = info.selfHeros;
  // Partners join while the level has not been passed and the battle names at least a valid id
  // text.
  if (Framework::LuaHelper::CheckLevelPassed(info.sceneId) || !Utils::StringUtils::CheckValid(info.juqinghuobanId))
    return;
  // selfHeros outlives the battle: a second preload of the same battle (the
  // scene restarted after a group of rounds) finds the partners it appended
  // before (hero id 0 under their npc ids) and appends none of them again.
  auto isPartner = [](const Record& r, const std::string& id) { return r && r->hero_id == 0 && r->npc_id == id; };
  const auto partners = Utils::StringUtils::Split(info.juqinghuobanId, ',');
  // n counts the records before the partners, as on the first preload.
  const int32_t n = static_cast<int32_t>(std::count_if(lmEntity()->begin(), lmEntity()->end(), [&](const Record& r) {
    return std::none_of(partners.begin(), partners.end(), [&](const std::string& id) { return isPartner(r, id); });
  }));
  for (const std::string& id : partners) {
    // Tests the growing list, so an id that is named twice is also appended once.
    if (std::any_of(lmEntity()->begin(), lmEntity()->end(), [&](const Record& r) { return isPartner(r, id); }))
      continue;
    const int32_t level = HeroDataTool::GetHeroLevel(0, HeroDataTool::GetPinzhi(id));
    // The hero id of 0 is what isPartner recognises later; another value here would append the
    // partner again on each preload. All partners share the queue index n + 1.
    lmEntity()->push_back(std::make_shared<EntityVo>(EntityType::Hero, 0, id, level, 0, 0, 0,
                                                     static_cast<int32_t>(Character::CharacterAIType::AI_Hero),
                                                     Character::PlayerType::Me, n + 1, 0.0f, 0.0f, 0));
  }
}

void Spawner::CreateSpawner() {
  InitMonsterConfig();
  InitAllHeroes();
}

// May be run again for the same battle: the wave count is read anew and partners already in the
// list are not doubled.
void Spawner::InitSpawnData() {
  InitMonsterConfig();
  InitAllHeroes();
}

engine::Routine Spawner::doPreLoadHeros(TeamType teamType, int32_t count) {
  std::shared_ptr<Records> list;
  if (teamType == TeamType::LM) list = lmEntity();
  if (teamType == TeamType::BL) list = blEntity();
  if (!list) co_return;
  // The routine sleeps between records, and InitAllHeroes may append to the shared list meanwhile,
  // which would invalidate the loop's iterators. The copy keeps the loop on its own vector.
  const Records records = *list;
  for (const Record& record : records) {
    const std::string resId = LoadEntityVo(record, teamType, count);
    co_yield engine::WaitForEndOfFrame{};
    // LoadEntityVo gives an empty id when the record names no model, and then there are no sounds
    // or effects to look for.
    if (!resId.empty()) co_yield PreLoadCharacterResources(resId, count);
    co_yield engine::WaitForEndOfFrame{};
  }
}

// Returns a half-open range that starts at the current round. For round 4 in groups of 3, next is
// 7, 7 % 3 is 1 and end is 6, so rounds 4 and 5 are covered.
std::optional<std::pair<int32_t, int32_t>> Spawner::PreloadRounds(int32_t roundIndex, int32_t roundCount,
                                                                  std::optional<int32_t> limit) {
  // Keeps the remainder below from dividing by zero and also refuses negative counts.
  if (roundCount <= 0) return std::nullopt;
  // The sum is made in 64 bits so that two large 32-bit values cannot overflow.
  const int64_t next = static_cast<int64_t>(roundIndex) + roundCount;
  int64_t end = next - next % roundCount;
  // The limit may fall below roundIndex, as with round 4 and limit 2; the caller's loop then runs
  // no round.
  if (limit) end = std::min<int64_t>(end, *limit);
  return std::make_pair(roundIndex, static_cast<int32_t>(end));
}

// First finds the largest number of each model that a single round needs, then tops up the pools.
// Nothing is warmed until all rounds are counted, so a missing round row ends the routine with no
// monster preloaded.
engine::Routine Spawner::doPreLoadMonster(TeamType teamType) {
  const BattleInfo& info = Info();
  if (info.battle_Id == kNoMonsterPreloadBattle) co_return;
  auto scene = Row("SysBattleSceneVo", info.sceneId);
  if (!scene) {
    ClientLogger::Error("doPreLoadMonster: no battle scene #" + info.sceneId);
    co_return;
  }
  auto roundIds = TableOf(scene->Get("battle_round_id"));
  if (!roundIds || roundIds->Length() == 0) co_return;
  // Lua lists start at 1: the first value is the id of round 0, the optional second one caps the
  // range of rounds.
  const int32_t firstPack = Util::LuaInt(roundIds->Get(1));
  std::optional<int32_t> limit;
  if (roundIds->Length() >= 2) limit = Util::LuaInt(roundIds->Get(2));
  // A battle without rounds has no group of rounds to count monsters over.
  auto rounds = PreloadRounds(info.roundIndex, info.roundCount, limit);
  if (!rounds) {
    ClientLogger::Error("doPreLoadMonster: the round count " + std::to_string(info.roundCount) + " of scene #" +
                        info.sceneId + " is not above 0; no monster is preloaded");
    co_return;
  }
  std::map<std::string, int32_t> counts;
  for (int32_t i = rounds->first; i < rounds->second; ++i) {
    // Round ids are consecutive: with a first value of 9101, round 2 is read from row "9103".
    const std::string key = std::to_string(static_cast<int64_t>(firstPack) + i);
    auto pack = Row("SysBattleRoundVo", key);
    if (!pack) {
      ShowInfo("monster_pack表里没有这个id: " + key);
      co_return;
    }
    std::map<std::string, int32_t> roundCounts;
    if (auto waves = TableOf(pack->Get("monster_2"))) {
      for (int w = 1; w <= waves->Length(); ++w) {
        auto wave = TableOf(waves->Get(w));
        if (!wave) continue;
        for (int e = 1; e <= wave->Length(); ++e) {
          auto entry = TableOf(wave->Get(e));
          if (!entry) continue;
          const std::string npc = Util::LuaString(entry->Get(1));
          auto monster = Row("SysMonsterMainVo", npc);
          if (!monster) {
            ClientLogger::Error("doPreLoadMonster: no npc found #" + npc);
            continue;
          }
          // Counts by model, not by npc, because the pool holds models: two npcs that share one
          // add up. All waves of the round are summed.
          roundCounts[Util::LuaString(monster->Get("model_id"))] += 1;
        }
      }
    }
    // Takes the maximum over the rounds, not the sum, since instances can be used again in a later
    // round. Two rounds with four of a model each need 4, not 8.
    for (const auto& [model, n] : roundCounts) counts[model] = std::max(counts[model], n);
  }
  const auto& map = MapManager::Instance();
  int32_t warmed = 0;
  for (const auto& [model, n] : counts) {
    auto prefab = ResourceManager::Load<engine::GameObject>(model);
    if (!prefab) {
      ShowInfo("请检查资源表和资源是否正确 Error resId=" + model);
      continue;
    }
    const int32_t have = map->GetPrefabPoolPreloadCount(TeamType::BL, prefab);
    // Just the difference is made: with 4 needed and 1 held, 3 are added. A model already held in
    // full is passed over together with its sounds and effects.
    if (have >= n) continue;
    map->doPreloadPool(teamType, prefab, n - have, kCullAbove, kCullDelay, kCullMaxPerPass);
    co_yield PreLoadCharacterResources(model, 0);
    warmed += 1;
    if (warmed % 10 == 0) co_yield engine::WaitForEndOfFrame{};
  }
}

// Yields the text that PreLoadCharacterResources looks for in bundle names: "a_b" gives "a",
// "a_b_c" gives "b", and an id with one part or more than three is used whole.
std::string Spawner::CharacterBundleKey(const std::string& model_id) {
  const std::vector<std::string> parts = Utils::StringUtils::Split(model_id, '_');
  if (parts.size() == 2) return parts[0];
  if (parts.size() == 3) return parts[1];
  return model_id;
}

// model_id is taken by value because the routine outlives the call that creates it; a reference
// could dangle after the first wait.
engine::Routine Spawner::PreLoadCharacterResources(std::string model_id, int32_t /*count*/) {
  ClientLogger::Info("====> 预加载角色资源......" + model_id);
  const std::string key = CharacterBundleKey(model_id);
  int32_t loaded = 0;
  if (auto table = Model_configData::GetResData()) {
    for (const auto& [id, value] : *table) {
      if (value.kind() != engine::Variant::Kind::Map) continue;
      const engine::VariantMap& row = value.map();
      const int32_t type = ResInt(row, "type");
      const bool sound = type == static_cast<int32_t>(ResourcesType::Sound);
      const bool effect = type == static_cast<int32_t>(ResourcesType::Effect);
      // The key may stand anywhere in the bundle name, so a short key also matches bundles of
      // other models that contain it.
      if ((!sound && !effect) || ResText(row, "bundle").find(key) == std::string::npos) continue;
      const bool ok = sound ? static_cast<bool>(ResourceManager::Load<engine::AudioClip>(id))
                            : static_cast<bool>(ResourceManager::Load<engine::GameObject>(id));
      if (!ok) ClientLogger::Error("Error resVo id=" + id);
      loaded += 1;
      // Spreads the loading over frames: 25 matching rows wait after the 10th and the 20th. Failed
      // loads count too.
      if (loaded % 10 == 0) co_yield engine::WaitForEndOfFrame{};
    }
  }
  ClientLogger::Info("====> 预加载角色资源" + std::to_string(loaded) + "个......OK!");
}

// Requests the sounds and effects of bundle_type 1 in one pass without waiting, as LoadAsync is
// given no callback and its result is not used.
engine::Routine Spawner::doPreLoadResources(int32_t /*count*/) {
  if (auto table = Model_configData::GetResData()) {
    for (const auto& [id, value] : *table) {
      if (value.kind() != engine::Variant::Kind::Map) continue;
      const engine::VariantMap& row = value.map();
      if (ResInt(row, "bundle_type") != 1) continue;
      const int32_t type = ResInt(row, "type");
      if (type == static_cast<int32_t>(ResourcesType::Sound)) {
        ResourceManager::LoadAsync<engine::AudioClip>(id, nullptr);
      } else if (type == static_cast<int32_t>(ResourcesType::Effect)) {
        ResourceManager::LoadAsync<engine::GameObject>(id, nullptr);
      }
    }
  }
  // With no co_yield in the body, this statement is what makes the function a coroutine.
  co_return;
}

// The id is returned even when its prefab fails to load, so the caller still preloads the model's
// sounds and effects. An empty text means there was no id.
std::string Spawner::LoadEntityVo(const Record& vo, TeamType teamType, int32_t count) {
  auto resId = GetResId(vo);
  if (!resId || resId->empty()) return {};
  auto prefab = ResourceManager::Load<engine::GameObject>(*resId);
  if (!prefab) {
    ClientLogger::Error("LoadEntityVo failed where resId= " + *resId);
  } else {
    // Adds count instances without looking at what the pool holds, so six hero records with one
    // model leave six instances.
    MapManager::Instance()->doPreloadPool(teamType, prefab, count, kCullAbove, kCullDelay, kCullMaxPerPass);
  }
  return *resId;
}

// The record's entity_type chooses the table, and types other than monster and hero are refused
// with an error. The id may still be an empty text, which LoadEntityVo tests for.
std::optional<std::string> Spawner::GetResId(const Record& vo) {
  if (!vo || vo->npc_id.empty()) return std::nullopt;
  LuaTableRef row;
  if (vo->entity_type == EntityType::Monster) {
    row = Row("SysMonsterMainVo", vo->npc_id);
  } else if (vo->entity_type == EntityType::Hero) {
    row = Row("SysHeroMainVo", vo->npc_id);
    if (!row) ClientLogger::Info("error heroVo id:" + vo->npc_id);
  } else {
    ClientLogger::Error(std::string("cannot support ") + EntityTypeName(vo->entity_type));
    return std::nullopt;
  }
  if (!row) return std::nullopt;
  return Util::LuaString(row->Get("model_id"));
}

}  // namespace OmbrelClient::Battle
