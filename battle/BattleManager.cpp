/*
 * Turns Lua's start table into the battle's description and answers later questions about it.
 * InitBattleInfo works on a copy: it reads the flags and numbers, then the scene row, the
 * carried-over values and the hero lists, and stores the copy only when no step has thrown.
 * StartTable carries the path of its table along, so an error names the exact place. Afterwards
 * the getters and setters work on the stored info directly, and the robot table answers for enemy
 * positions when there is no enemy list.
 */
#include "battle/BattleManager.h"

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "battle/HeroesInBattle.h"
#include "config_data/DamageDataMgr.h"
#include "config_data/Model_configData.h"
#include "core/log/ClientLogger.h"
#include "core/startup/Main.h"
#include "core/text/StringUtils.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Parse.h"
#include "engine/lua/LuaTable.h"
#include "engine/platform/PlayerPrefs.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Battle {

using engine::Variant;
using LuaTableRef = BattleManager::LuaTableRef;
using Kind = Variant::Kind;
using OmbrelClient::Utils::StringUtils;

namespace {

constexpr const char* kSceneTable = "SysBattleSceneVo";
constexpr const char* kRobotTable = "SysRobotVo";

// A start table that cannot describe a battle: the place and what is wrong.
class StartTableError : public engine::Exception {
 public:
  // Path and reason join into one sentence: "info.sceneId" and "is missing" give "info.sceneId is
  // missing".
  StartTableError(const std::string& path, const std::string& reason) : engine::Exception(path + " " + reason) {}
};

// Gives null both for a value of another kind and for a table reference that is itself null, so
// callers need one test.
LuaTableRef AsTable(const Variant& v) {
  if (!v.is<LuaTableRef>()) return nullptr;
  auto t = v.as<LuaTableRef>();
  return t && !t->IsNull() ? t : nullptr;
}

const char* KindOf(const Variant& v) {
  if (v.is<LuaTableRef>()) return "a table";
  switch (v.kind()) {
    case Kind::Bool:
      return "a boolean";
    case Kind::String:
      return "a text";
    default:
      return v.isNumber() ? "a number" : Variant::KindName(v.kind());
  }
}

// Being noreturn lets the readers below end in this call without a return value.
[[noreturn]] void WrongKind(const std::string& path, const Variant& v, const char* wanted) {
  throw StartTableError(path, std::string("is ") + KindOf(v) + ", not " + wanted);
}

// The Lua value conversions of the start table: nil gives the default; a
// boolean from a number is true when it is not zero; integers are truncated;
// texts of numbers are read as numbers. Any other kind is refused.
bool ReadFlag(const Variant& v, const std::string& path) {
  if (v.kind() == Kind::Null) return false;
  if (v.kind() == Kind::Bool) return v.as<bool>();
  // A fraction counts as well: 0.5 gives true.
  if (v.isNumber()) return v.ToDouble() != 0.0;
  if (v.kind() == Kind::String) {
    bool out = false;
    // A text that does not parse falls through to the refusal instead of counting as false.
    if (engine::TryParseBool(v.str(), out)) return out;
  }
  WrongKind(path, v, "a boolean");
}

// Nil is refused here like other wrong kinds, so ReadLong and ReadFloat deal with it before they
// call.
double ReadNumber(const Variant& v, const std::string& path, const char* wanted) {
  if (v.isNumber()) return v.ToDouble();
  if (v.kind() == Kind::String) {
    double out = 0;
    if (engine::TryParseDouble(v.str(), out)) return out;
  }
  WrongKind(path, v, wanted);
}

int64_t ReadLong(const Variant& v, const std::string& path, double low, double high) {
  if (v.kind() == Kind::Null) return 0;
  // Truncation goes toward zero and comes before the range test: 3.9 gives 3, -3.9 gives -3, and
  // 2147483647.5 still fits an int32.
  const double d = std::trunc(ReadNumber(v, path, "an integer"));
  // Must come before the cast: converting a NaN, an infinity or a value beyond the integer's range
  // is undefined behaviour.
  if (!std::isfinite(d) || d < low || d > high) throw StartTableError(path, "is out of range: " + v.ToString());
  return static_cast<int64_t>(d);
}

int32_t ReadInt(const Variant& v, const std::string& path) {
  return static_cast<int32_t>(
      ReadLong(v, path, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

float ReadFloat(const Variant& v, const std::string& path, float absent) {
  // The default stands in for nil alone; a present value that is no number throws.
  if (v.kind() == Kind::Null) return absent;
  const double d = ReadNumber(v, path, "a number");
  if (!std::isfinite(d)) throw StartTableError(path, "is not a finite number");
  return static_cast<float>(d);
}

std::string ReadText(const Variant& v, const std::string& path) {
  if (v.kind() == Kind::Null) return std::string();
  // Numbers are accepted as text, so an id may be written either way in the table.
  if (v.kind() == Kind::String || v.isNumber()) return OmbrelScript::Util::LuaString(v);
  WrongKind(path, v, "a text");
}

// The integer key of a map entry (a Lua number or a text of one).
int32_t ReadKey(const Variant& key, const std::string& path) {
  const std::string where = path + "[" + key.ToString() + "]";
  double d = 0;
  // The comma expression stores the number in d and yields true; for a text key the parser both
  // fills d and decides.
  const bool number =
      key.isNumber() ? (d = key.ToDouble(), true) : key.kind() == Kind::String && engine::TryParseDouble(key.str(), d);
  if (!number) throw StartTableError(where, "has a key that is not a number");
  // Keys are not truncated as values are, since 7 and 7.5 would then land on the same map entry.
  if (d != std::trunc(d)) throw StartTableError(where, "has a key that is not an integer");
  return ReadInt(Variant(d), where);
}

}  // namespace

// One table of the start table with its place, for the error lines.
class BattleManager::StartTable {
 public:
  // The table must not be null, because the readers dereference it; InitBattleInfo, Table and
  // HanldeScene test theirs before they build one.
  StartTable(LuaTableRef table, std::string path) : table_(std::move(table)), path_(std::move(path)) {}

  const LuaTableRef& table() const { return table_; }
  const std::string& path() const { return path_; }
  // An empty path marks the root, whose keys stand without a dot: "info" at the root,
  // "info.sceneId" one level down.
  std::string PathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }
  Variant Raw(std::string_view key) const { return table_->Get(key); }
  bool Has(std::string_view key) const { return Raw(key).kind() != Kind::Null; }

  bool Flag(std::string_view key) const { return ReadFlag(Raw(key), PathOf(key)); }
  int32_t Int(std::string_view key) const { return ReadInt(Raw(key), PathOf(key)); }
  float Float(std::string_view key, float absent) const { return ReadFloat(Raw(key), PathOf(key), absent); }
  std::string Text(std::string_view key) const { return ReadText(Raw(key), PathOf(key)); }

  // The sub-table of the key; none when the key is absent.
  std::optional<StartTable> Table(std::string_view key) const {
    const Variant v = Raw(key);
    if (v.kind() == Kind::Null) return std::nullopt;
    auto t = AsTable(v);
    // Only nil means absent. A value of another kind under the key is an error, so it is not
    // mistaken for a missing table.
    if (!t) WrongKind(PathOf(key), v, "a table");
    return StartTable(t, PathOf(key));
  }
  StartTable Require(std::string_view key) const {
    auto t = Table(key);
    if (!t) throw StartTableError(PathOf(key), "is missing");
    return *t;
  }

  // Elements 1 .. n of a table that is a list: every key an integer from 1 to
  // the number of entries (no holes, no other keys).
  std::vector<Variant> List() const {
    const auto entries = table_->Entries();
    std::set<int64_t> keys;
    for (const auto& [key, value] : entries) {
      // The 0 is a filler for keys that are not numbers; the test below refuses those by their
      // kind.
      const double d = key.isNumber() ? key.ToDouble() : 0;
      if (!key.isNumber() || d != std::trunc(d) || d < 1)
        throw StartTableError(path_, "is not a list: it has the key " + key.ToString());
      keys.insert(static_cast<int64_t>(d));
    }
    std::vector<Variant> out;
    // With n entries and whole keys from 1 up, a hole shows as a number up to n that is not among
    // the keys: keys 1, 2 and 4 give n = 3, and element 3 is missing. Fetching by index also puts
    // the result in list order, whatever order the entries came in.
    for (int64_t i = 1; i <= static_cast<int64_t>(entries.size()); ++i) {
      if (!keys.contains(i)) throw StartTableError(path_, "has a hole: element " + engine::ToString(i) + " is missing");
      out.push_back(table_->Get(static_cast<int>(i)));
    }
    return out;
  }

 private:
  LuaTableRef table_;
  std::string path_;
};

namespace {

// The elements of a hero list of the start table: hero tables, each with a
// team slot of at least 1 and numbers (or texts of numbers) where the records take numbers.
void CheckHeroes(const std::vector<Variant>& items, const std::string& path) {
  for (size_t i = 0; i < items.size(); ++i) {
    // Places are counted as in Lua, so items[0] is reported as [1].
    const std::string where = path + "[" + engine::ToString(static_cast<int64_t>(i + 1)) + "]";
    auto hero = AsTable(items[i]);
    if (!hero) WrongKind(where, items[i], "a table");
    const Variant slot = hero->Get("teamindex");
    if (slot.kind() == Kind::Null) throw StartTableError(where + ".teamindex", "is missing");
    if (ReadInt(slot, where + ".teamindex") < 1)
      throw StartTableError(where + ".teamindex", "is below 1: " + slot.ToString());
    // The results are dropped; the calls are there for their exceptions, which refuse a bad number
    // before the hero records are built. Nil passes, as it reads as 0.
    for (const char* key : {"id", "jinjielevel", "juexinglevel", "sbrefinlevel"})
      ReadInt(hero->Get(key), where + "." + key);
    // The bounds lie below 2^53, about 9.007e15, so within them a double holds whole numbers
    // exactly.
    ReadLong(hero->Get("exp"), where + ".exp", -9.0e15, 9.0e15);
    const std::string config = ReadText(hero->Get("configid"), where + ".configid");
    // A hero the configuration does not know would fail only at its spawn, with the battle half started.
    if (!config.empty() && !Model_configData::Get_configData_byId("SysHeroMainVo", config))
      throw StartTableError(where + ".configid " + config, "has no row in SysHeroMainVo");
  }
}

}  // namespace

// When the Lua call gives a false result, loading is left to InitBattleInfo, which runs
// LoadRobotInfos at its start.
BattleManager::BattleManager() {
  if (OmbrelScript::Util::TryCallMethod("DataManager", "GetTable", {Variant(kRobotTable)})) LoadRobotInfos();
}

void BattleManager::LoadRobotInfos() {
  // A live table is kept. A null one is looked up again at the next call, so an early failure is
  // not final.
  if (robotInfos && !robotInfos->IsNull()) return;
  robotInfos = Model_configData::Get_configData_X(kRobotTable);
}

bool BattleManager::InitBattleInfo(const LuaTableRef& param) {
  LoadRobotInfos();
  // An exception midway leaves the stored info untouched. The copy shares the hero list objects
  // with the original, so the steps below must replace these lists and not edit them. Fields that
  // the table does not set keep their earlier values.
  BattleInfo staged = *battleInfo;
  std::optional<LuaTableRef> jobRest;  // none: leave the job table; null: clear
                                       // it; a table: clear and load
  try {
    if (!param || param->IsNull()) throw StartTableError("the start table", "is missing");
    const StartTable root(param, "");
    const StartTable info = root.Require("info");

    staged.isPVP = info.Flag("isPVP");
    // In test mode the flag is not read at all, so a wrong kind there is not refused either.
    staged.isOnlyAuto = Framework::Main::useTestMode() ? false : info.Flag("isOnlyAuto");
    staged.isBoss = info.Flag("isBoss");
    staged.isGuide = info.Flag("isGuide");
    staged.isMultiRound = info.Flag("isMultiRound");
    staged.isShowRound = info.Flag("isShowRound");
    staged.isRecoverRoundEnd = info.Flag("isRecoverRoundEnd");
    staged.isForcePassWithBossHp = info.Flag("isForcePassWithBossHp");
    staged.isForcePassWithHpPercent = info.Flag("isForcePassWithHpPercent");
    staged.isOneByOne = info.Flag("isOneByOne");

    staged.heroIndex = 0;
    // Needs its own test because Text turns nil into an empty text without an error.
    if (!info.Has("sceneId")) throw StartTableError(info.PathOf("sceneId"), "is missing");
    staged.sceneId = info.Text("sceneId");
    staged.roundIndex = info.Int("roundIndex");
    staged.roundCount = info.Int("roundCount");
    staged.battle_Id = root.Int("battleconfigId");

    const auto special = info.Table("tblBattleSpecialParam");
    // A missing table or factor gives 1 and not the earlier value, so the factors of the last
    // battle do not carry over.
    staged.attackSpeedAffect = special ? special->Float("attackSpeed", 1.0f) : 1.0f;
    staged.attackRangeAffect = special ? special->Float("attackRange", 1.0f) : 1.0f;
    staged.skillCDAffect = special ? special->Float("skillCDAffect", 1.0f) : 1.0f;

    staged.showBloodBar = info.Flag("isShowHudBar");

    // Must follow the reading of sceneId, which selects the scene row.
    HanldeScene(staged);
    if (const auto extra = root.Table("extra")) {
      HandleExtra(*extra, staged);
      const auto rest = extra->Table("jobRest");
      if (rest) rest->Float("value",
                            0.0f);  // the job table's bonus must read as a number
      // An extra table without jobRest stores a null here, which clears the job table; without
      // extra, jobRest stays unset and the job table is left alone.
      jobRest = rest ? rest->table() : nullptr;
    }
    HandleHero(root, staged);
  } catch (const engine::Exception& e) {
    // The caller learns of the refusal by the false result; the reason goes to the log only.
    ClientLogger::Error(std::string("InitBattleInfo refused the start table: ") + e.what());
    return false;
  }

  *battleInfo = std::move(staged);
  // The damage manager is not part of the copy, so it is changed only now, when the table has been
  // accepted. A refused table thus leaves the job table as it was.
  if (jobRest) {
    auto& damage = *Core::Model::DamageDataMgr::Instance();
    damage.ClearJobRest();
    if (*jobRest) damage.SetJobRest(*jobRest);
  }
  return true;
}

void BattleManager::HanldeScene(BattleInfo& info) {
  auto row = Model_configData::Get_configData_byId(kSceneTable, info.sceneId);
  const std::string place = std::string(kSceneTable) + "[" + info.sceneId + "]";
  if (!row) throw StartTableError("info.sceneId " + info.sceneId, std::string("has no row in ") + kSceneTable);
  const StartTable scene(row, place);
  // Tested first because the readers turn nil into 0 or an empty text: a row without "times" would
  // otherwise pass as a limit of 0 seconds.
  for (const char* column : {"scene_map_id", "spawn_type", "victory_conditions", "times", "hero2_location",
                             "monster_spawn_time", "monster_spawn_interval", "monster_spawn_delay", "juqinghuoban_id"})
    if (!scene.Has(column)) throw StartTableError(scene.PathOf(column), "is missing");

  const Variant spawn = scene.Raw("spawn_type");
  auto spawnList = AsTable(spawn);
  // The size test refuses longer lists such as {1, 2, 3}. Numbers written as text are refused
  // here, although ReadInt would take them.
  const bool twoNumbers =
      spawnList && spawnList->Entries().size() == 2 && spawnList->Get(1).isNumber() && spawnList->Get(2).isNumber();
  if (!twoNumbers) throw StartTableError(scene.PathOf("spawn_type"), "is not a list of two numbers");

  info.sceneName = scene.Text("scene_map_id");
  // A spawn_type of {3, 1} gives spawnType 3 and firstSpawnType 1.
  info.spawnType = ReadInt(spawnList->Get(1), scene.PathOf("spawn_type") + "[1]");
  info.firstSpawnType = ReadInt(spawnList->Get(2), scene.PathOf("spawn_type") + "[2]");
  info.condition = scene.Int("victory_conditions");
  info.times = scene.Int("times");
  info.heroPos = scene.Text("hero2_location");
  info.monsterSpawnTime = scene.Float("monster_spawn_time", 0.0f);
  info.monsterSpawnInterval = scene.Float("monster_spawn_interval", 0.0f);
  info.monsterSpawnDelay = scene.Float("monster_spawn_delay", 0.0f);
  info.juqinghuobanId = scene.Text("juqinghuoban_id");
}

// Each part is built in a local container and moved into the info once it has been read in full.
// It replaces the earlier content as a whole; the two are not merged.
void BattleManager::HandleExtra(const StartTable& extra, BattleInfo& info) {
  if (const auto hps = extra.Table("heroHps")) {
    std::map<int32_t, int32_t> map;
    for (const auto& [key, value] : hps->table()->Entries()) {
      // The number 7 and the text "7" give the same id; if a table holds both, the entry read last
      // wins.
      const int32_t id = ReadKey(key, hps->path());
      map[id] = ReadInt(value, hps->path() + "[" + key.ToString() + "]");
    }
    info.heroHps = std::move(map);
  }
  if (const auto skills = extra.Table("heroSkills")) {
    std::map<int32_t, std::string> map;
    for (const auto& [key, value] : skills->table()->Entries()) {
      const int32_t id = ReadKey(key, skills->path());
      map[id] = ReadText(value, skills->path() + "[" + key.ToString() + "]");
    }
    info.heroSkills = std::move(map);
  }
  if (const auto percents = extra.Table("heroHpPercents")) {
    std::vector<float> list;
    // The position is the key here, so a hole would shift the later heroes. Element 1 becomes
    // index 0, the index that GetHeroHpPercent takes.
    const auto items = percents->List();
    for (size_t i = 0; i < items.size(); ++i)
      list.push_back(
          ReadFloat(items[i], percents->path() + "[" + engine::ToString(static_cast<int64_t>(i + 1)) + "]", 0.0f));
    info.heroHpPercents = std::move(list);
  }
}

void BattleManager::HandleHero(const StartTable& param, BattleInfo& info) {
  const auto self = param.Require("selfHeros");
  // Both lists are checked before the first one is built, so a fault in the enemy list also stops
  // the building of the player's.
  CheckHeroes(self.List(), self.path());
  const auto enemy = param.Table("enemyHeros");
  if (enemy) CheckHeroes(enemy->List(), enemy->path());

  // A new list object is made, so a holder of the earlier list does not see its content change.
  info.selfHeros =
      std::make_shared<BattleInfo::Heroes>(HeroesInBattle::GetPlayerAndHeros(self.table(), Character::PlayerType::Me));
  if (enemy)
    info.enemyHeros = std::make_shared<BattleInfo::Heroes>(
        HeroesInBattle::GetPlayerAndHeros(enemy->table(), Character::PlayerType::Remote));
}

// -1 means that nothing was carried over, which keeps it apart from a stored 0.
int32_t BattleManager::GetHeroHp(int32_t heroId) const {
  const auto& hps = battleInfo->heroHps;
  if (!hps) return -1;
  auto it = hps->find(heroId);
  return it == hps->end() ? -1 : it->second;
}

void BattleManager::SetHeroHp(int32_t heroId, int32_t hp) {
  // An absent map is not created, so the value is dropped then; in a present map an unknown id
  // gets a new entry.
  if (battleInfo->heroHps) (*battleInfo->heroHps)[heroId] = hp;
}

float BattleManager::GetHeroHpPercent(int32_t index) const {
  const auto& percents = battleInfo->heroHpPercents;
  // With two stored fractions, indexes 0 and 1 give them, while -1, 2 or an absent list give 1,
  // full health.
  if (!percents || index < 0 || static_cast<size_t>(index) >= percents->size()) return 1.0f;
  return (*percents)[static_cast<size_t>(index)];
}

void BattleManager::SetRoundIndex(int32_t roundIndex) { battleInfo->roundIndex = roundIndex; }

void BattleManager::SetHeroIndex(int32_t heroIndex) { battleInfo->heroIndex = heroIndex; }

// Gives a position counted from 1, 0 when the list or row was searched without a match, and -1
// when there is no usable robot data.
int32_t BattleManager::Get_enemyHeroTeamIndex(int32_t heroId, const std::string& npcId) const {
  // A present enemy list settles the answer even when it is empty; the robot table is asked only
  // without one. A match with queueIndex 2 gives 3.
  if (const auto& enemies = battleInfo->enemyHeros) {
    for (const auto& vo : *enemies)
      if (vo && vo->hero_id == heroId) return vo->queueIndex + 1;
    return 0;
  }
  if (!robotInfos || robotInfos->IsNull()) return -1;
  const std::string key = engine::ToString(engine::PlayerPrefs::GetInt("TargetRoleId", 0));
  try {
    const Variant rowValue = robotInfos->Get(std::string_view(key));
    if (rowValue.kind() == Kind::Null) return -1;
    auto row = AsTable(rowValue);
    // This throw and the next are meant for the catch below, which adds the table and key to the
    // log line.
    if (!row) throw engine::InvalidCastException(std::string("the row is ") + KindOf(rowValue) + ", not a table");
    const std::string robots = ReadText(row->Get("robot_id"), "robot_id");
    if (!StringUtils::CheckValid(robots)) throw engine::FormatException("robot_id \"" + robots + "\" is not a list");
    const auto ids = StringUtils::GetStringValue(robots, ',');
    // With robot_id "11,25,40", the npc id "25" is found at i = 1 and gives 2.
    for (size_t i = 0; i < ids.size(); ++i)
      if (ids[i] == npcId) return static_cast<int32_t>(i + 1);
    return 0;
  } catch (const std::exception& e) {
    // A bad row is logged and not passed on; the caller gets the same -1 as for a missing row.
    engine::Debug::LogError(std::string("Get_enemyHeroTeamIndex: ") + kRobotTable + "[" + key + "]: " + e.what());
    return -1;
  }
}

}  // namespace OmbrelClient::Battle
