/*
 * Turns the battle's scene data into units on the map, as step routines run by the spawner's own
 * coroutine manager. A start method collects records and hands them to a routine by value; the
 * routine makes one unit per step, reports it through a per-unit callback and reports the batch
 * when it ends. Those callbacks keep the shared counters: currentWave picks the next wave and
 * tells how many have come, while TotalSpawnCount holds back Battle_Spawn_Finished until the open
 * hero jobs are closed. A stopped routine never reaches its end callback, so the stop methods do
 * the closing work themselves, such as showing the hidden monsters of a boss summon.
 */
#include "battle/Spawner.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/HeroesInBattle.h"
#include "battle/MapManager.h"
#include "battle/SpawnType.h"
#include "battle/TriggerManager.h"
#include "battle/VTrigger.h"
#include "config_data/BattleSceneDataTool.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "core/settings/GlobalVariables.h"
#include "core/text/StringUtils.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/lua/LuaTable.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "lua_host/LuaModelTools.h"
#include "lua_host/Util.h"
#include "scene_control/PlayerControlMgr.h"
#include "units/Entity.h"

namespace OmbrelClient::Battle {

using Framework::GlobalVariables;
using Message::BattleMessageManager;
using Message::BattleMessageType;
using Message::EntityMessageManager;
using Message::EntityMessageType;
using OmbrelScript::Util;
using Utils::StringUtils;

namespace {

// Spawner's type-wide hero lists, one pair per client.
struct SpawnerStatics : ClientContext::Part {
  std::shared_ptr<Spawner::Records> lmEntity;
  std::shared_ptr<Spawner::Records> blEntity;
};
SpawnerStatics& Statics() { return ClientContext::Of<SpawnerStatics>(); }

// The battle info is dereferenced untested, so whatever calls this needs a battle already set up
// in BattleManager.
BattleInfo& Info() { return *BattleManager::Instance()->battleInfo; }

// A wait of `seconds` of game time; none (the next frame) for 0 or less.
engine::WaitInstruction Delay(float seconds) {
  if (seconds > 0) return engine::WaitForSeconds(seconds);
  return engine::WaitForNextFrame{};
}

// Folds three cases into nullptr: a value of another type, a null pointer and a table object that
// is itself null. Callers therefore need just one test before they index. The type test has to
// come before the typed read.
std::shared_ptr<engine::lua::LuaTable> TableOf(const engine::Variant& v) {
  if (!v.is<std::shared_ptr<engine::lua::LuaTable>>()) return nullptr;
  auto t = v.as<std::shared_ptr<engine::lua::LuaTable>>();
  return t && !t->IsNull() ? t : nullptr;
}

}  // namespace

// The monsters of one boss summon that are not shown yet.
struct Spawner::SummonState {
  // Filled by the per-unit callback in the order the monsters come, so it is right at whatever
  // step the routine is stopped.
  Units made;
  // Set once the monsters have been given their offsets and shown; RevealSummon then leaves the
  // summon alone.
  bool placed = false;
};

Spawner::Spawner() = default;
Spawner::~Spawner() = default;

std::shared_ptr<Spawner::Records>& Spawner::lmEntity() { return Statics().lmEntity; }
std::shared_ptr<Spawner::Records>& Spawner::blEntity() { return Statics().blEntity; }

// An empty result from the Lua call counts as "not a robot", which sends doSpawnEnemies down the
// path of real enemy heroes.
bool Spawner::IsRobotOpponent() {
  const int32_t target = engine::PlayerPrefs::GetInt("TargetRoleId", 0);
  auto results = Util::CallMethod("RobotDataTool", "CheckRobot", {engine::Variant(target)});
  return !results.empty() && Util::LuaBool(results[0]);
}

// ---- spawning

void Spawner::doSpawnLMHeros() {
  // Both counters go up before the routine starts, because onSpawnLMHerosEnd ignores a call that
  // finds SpawnLMHerosCount at 0. Raised later, they would miss a routine that ends at once.
  TotalSpawnCount += 1;
  BattleInfo& info = Info();
  std::vector<int32_t> points;
  auto pack = Core::Model::BattleSceneDataTool::GetMonsterPack(info.sceneId, info.roundIndex);
  // The points are matched to heroes by position: "3,7" puts hero 0 at point 3 and hero 1 at point
  // 7. With no points the routine is still started; it makes nobody, but its end callback closes
  // the job counted above.
  if (pack) points = StringUtils::GetStringToInt(pack.Text("hero_1"), ',');
  if (points.empty())
    ClientLogger::Error("doSpawnLMHeros: no spawn points (\"hero_1\") for scene #" + info.sceneId + " round " +
                        std::to_string(info.roundIndex) + "; no hero is spawned");
  SpawnLMHerosCount += 1;
  // The routine gets its own copy of the list, so replacing or extending the shared one does not
  // disturb a spawn in flight. The records themselves are still shared.
  Records heroes = lmEntity() ? *lmEntity() : Records{};
  auto task = mCoroutineManager.StartCoroutine(
      doSpawnPlayers_Coroutinue(std::move(heroes), std::move(points), 0, 0,
                                OnSpawnEnd::bind<&Spawner::onSpawnLMHerosEnd>(this),
                                OnSpawnOne::bind<&Spawner::onSpawnOneFinishedCallback>(this)),
      true);
  SpawnLMHerosTasks.push_back(task);
}

// Called for the start of the enemy side and, with oneWaveKilled set, after a wave has fallen.
void Spawner::doSpawnEnemies(bool oneWaveKilled) {
  switch (static_cast<SpawnType>(Info().spawnType)) {
    case SpawnType::PVE:
      doSpawnMonsterByWave();
      break;
    case SpawnType::PVE_TIMER:
      // SpawnMonsterTrigger holds a single trigger. Without this stop, the new one would overwrite
      // the handle and the old one could no longer be destroyed from here.
      if (oneWaveKilled) stopSpawnMonsters();
      doSpawnMonstersWithTimer();
      break;
    case SpawnType::PVP:
      // The enemy side of a PVP battle comes once, so a killed wave brings nothing more.
      if (oneWaveKilled) break;
      // The robot path runs through doSpawnMonsterByWave, which refuses to spawn while currentWave
      // >= totalWaveCount. With 1 here, wave 0 passes that test and CheckLastWave turns true once
      // it has come.
      totalWaveCount = 1;
      if (IsRobotOpponent()) {
        doSpawnMonsterByWave();
      } else {
        doSpawnBLHeros();
      }
      break;
    default:
      break;
  }
}

void Spawner::doSpawnBLHeros() {
  TotalSpawnCount += 1;
  SpawnBLHerosCount += 1;
  // The wave index -1 passed below keeps onSpawnOneFinishedCallback from entering these heroes in
  // a map wave.
  Records heroes = blEntity() ? *blEntity() : Records{};
  mCoroutineManager.StartCoroutine(
      doSpawnInstances_Coroutinue(std::move(heroes), std::string("Hero"), TeamType::BL, Info().heroPos, 0, 0,
                                  OnSpawnEnd::bind<&Spawner::onSpawnBLHerosEnd>(this),
                                  OnSpawnOne::bind<&Spawner::onSpawnOneFinishedCallback>(this), -1),
      true);
  // Counted at the start of the spawn, unlike monster waves, which are counted when their routine
  // ends.
  currentWave += 1;
}

// Spawns the wave that currentWave names but does not advance it: onSpawnOneWaveFinishedCallback
// does so when the last unit has come. A wave stopped midway is therefore not counted, and
// currentWave still names it.
void Spawner::doSpawnMonsterByWave() {
  // With three waves the indexes 0, 1 and 2 spawn; the call that finds currentWave at 3 announces
  // the end and also destroys the period trigger, which is how timed waves stop.
  if (currentWave >= totalWaveCount) {
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Spawn_AllWavesSpawned, {});
    stopSpawnMonsters();
    return;
  }
  BlMonster.clear();
  std::vector<std::string> tags;
  const BattleInfo& info = Info();
  auto waves = Core::Model::BattleSceneDataTool::GetSceneWaveInfo(info.sceneId, info.roundIndex);
  // currentWave counts from 0 and Lua lists from 1, so wave 0 is element 1. A missing wave leaves
  // the lists empty; the routine then ends without a unit, yet the wave is still counted and
  // announced with count 0.
  auto wave = waves ? TableOf(waves->Get(currentWave + 1)) : nullptr;
  if (wave) {
    const int n = wave->Length();
    for (int e = 1; e <= n; ++e) {
      auto entry = TableOf(wave->Get(e));
      const int32_t kind = entry ? Util::LuaInt(entry->Get(2)) : 0;
      // A tag per record: an entry of another kind would misalign the tags
      // of the entries after it, so it is refused on its own.
      if (kind != 1 && kind != 2) {
        ClientLogger::Error("doSpawnMonsterByWave: wave " + std::to_string(currentWave) + " entry " +
                            std::to_string(e) + " of scene #" + info.sceneId +
                            " is not a boss (1) or monster (2) entry; left out");
        continue;
      }
      auto record = HeroesInBattle::GetEntityVo(entry, TeamType::LM, 0, 0);
      // Skipping before either push keeps tags and records in step. Kinds 1, 2, 2 with no record
      // for the second entry give the tags "Boss", "Monster" and two records.
      if (!record) continue;
      tags.push_back(kind == 1 ? "Boss" : "Monster");
      BlMonster.push_back(record);
    }
  }
  // BlMonster is copied into the routine, so the next wave or summon may clear the field while
  // this one is still spawning.
  auto task = mCoroutineManager.StartCoroutine(
      doSpawnInstances_Coroutinue(BlMonster, std::move(tags), TeamType::BL, std::string(), 0, 0,
                                  OnSpawnEnd::bind<&Spawner::onSpawnOneWaveFinishedCallback>(this),
                                  OnSpawnOne::bind<&Spawner::onSpawnOneFinishedCallback>(this), currentWave),
      true);
  SpawnMonsterTasks.push_back(task);
}

void Spawner::doSpawnMonstersWithTimer() {
  const BattleInfo& info = Info();
  // Each firing takes the same path as a wave spawned by hand, including the check that ends the
  // trigger when the waves run out.
  SpawnMonsterTrigger = Message::TriggerManager::CreatePeriodTimerTrigger(
      info.monsterSpawnTime, info.monsterSpawnInterval, -1, nullptr,
      Message::TriggerAction::bind<&Spawner::doSpawnMonsterByWave>(this));
}

// Summoned monsters use callbacks of their own instead of the wave ones: they do not advance
// currentWave, are not entered in a map wave by the callback and send no spawn messages from it.
void Spawner::doSpawnMonsterForBoss(const Unit& boss, const std::shared_ptr<engine::lua::LuaTable>& waveInfo,
                                    float /*delay*/) {
  BlMonster.clear();
  if (!boss) {
    ClientLogger::Error("doSpawnMonsterForBoss: no boss; nothing is summoned");
    return;
  }
  auto list = waveInfo ? TableOf(waveInfo->Get(0)) : nullptr;
  if (list) {
    const int n = list->Length();
    for (int i = 1; i <= n; ++i) {
      engine::Variant element = list->Get(i);
      // An empty string stands for an unused slot in the list and is passed over before it is read
      // as a table.
      if (element.is<std::string>() && element.str().empty()) continue;
      if (auto record = HeroesInBattle::GetEntityVo(TableOf(element), TeamType::LM, 0, 0)) BlMonster.push_back(record);
    }
  }
  // The summon's monsters stay hidden until the whole summon has come; the
  // state lets a summon stopped midway show the ones made so far.
  auto summon = std::make_shared<SummonState>();
  // Listed here until the end callback or a stop takes it out; this is how a stop finds monsters
  // that are still hidden.
  summons_.push_back(summon);
  engine::Ref<Spawner> self(this);
  OnSpawnOne one([self, summon](const Unit& e, int32_t waveIndex) {
    if (!self) return;
    // Noted before the unit is hidden below, so that a hidden monster is always one that
    // RevealSummon can show again.
    if (e) summon->made.push_back(e);
    self->onSpawnMonsterForBossOneFinished(e, waveIndex);
  });
  OnSpawnEnd end([self, summon](const Units& entities, int32_t waveIndex) {
    if (!self) return;
    // Marked and unlisted before the monsters are placed, so a stop that comes during the placing
    // cannot shift them a second time.
    summon->placed = true;
    std::erase(self->summons_, summon);
    self->onSpawnMonsterForBossWaveFinished(entities, waveIndex);
  });
  // The routine waits after each monster, the last included. With a delay of 0.5 and three
  // monsters, they are shown about 1.5 seconds after the first was made.
  auto task = mCoroutineManager.StartCoroutine(
      doSpawnInstances_Coroutinue(BlMonster, std::string("Monster"), TeamType::BL, std::string(), 0,
                                  Info().monsterSpawnDelay, std::move(end), std::move(one), 0),
      true);
  SpawnMonsterTasks.push_back(task);
  // Taken once, so monsters that come later gather where the boss stood at the summon, even if it
  // has moved since.
  GlobalVariables::bossPosition() = boss->transform()->position();
}

// The task is kept in no list, so the stop methods for single groups do not reach it; doSpawnEnd
// and OnDestroy do.
void Spawner::RespawnTarget(const Unit& target) {
  mCoroutineManager.StartCoroutine(
      doSpawnInstance_Coroutinue(target, 0, 0, OnSpawnOne::bind<&Spawner::onSpawnOneFinishedCallback>(this)), true);
}

// ---- routines

engine::Routine Spawner::doSpawnPlayers_Coroutinue(Records friendInfo, std::vector<int32_t> player_pos,
                                                   float /*spawn_interval*/, float /*spawn_delay*/,
                                                   OnSpawnEnd OnSpawnEnd, OnSpawnOne OnSpawnOne) {
  Units entities;
  int32_t count = 0;
  const int32_t first = Info().heroIndex;
  if (first < 0) ClientLogger::Error("doSpawnPlayers: hero index " + std::to_string(first) + " is not a position");
  // The range is bounded by heroes and points alike: three heroes with two points give two units.
  // One-by-one play starts at heroIndex and also needs that index to be below the number of
  // points, although the hero then stands at point 0.
  for (int32_t i = first;
       i >= 0 && i < static_cast<int32_t>(friendInfo.size()) && i < static_cast<int32_t>(player_pos.size()); ++i) {
    const bool oneByOne = Info().isOneByOne;
    // With heroIndex 0, hero 0 becomes "Player" and the others "Hero". In one-by-one play
    // whichever hero is up is the "Player", takes the first point and ends the loop.
    const bool player = i == 0 || oneByOne;
    Unit unit = doSpawnInstance(friendInfo[i], player ? "Player" : "Hero", TeamType::LM,
                                player ? player_pos[0] : player_pos[i], nullptr);
    if (unit) {
      // A value of -1 leaves the health the unit was made with. The health is set before the
      // callback so that listeners to its messages see the final value.
      const int32_t hp = BattleManager::Instance()->GetHeroHp(unit->hero_id);
      if (hp != -1) unit->SetHp(static_cast<float>(hp));
      if (OnSpawnOne) OnSpawnOne(unit, -1);
      entities.push_back(unit);
      count += 1;
    }
    if (oneByOne) break;
    co_yield engine::WaitForEndOfFrame{};
  }
  // Reached even when nobody was made, as the open hero count is closed by this call. The second
  // argument is the number of heroes, not a wave index.
  if (OnSpawnEnd) OnSpawnEnd(entities, count);
}

namespace {

// The instance routines' one body: with a tag per record, a spawn effect per
// unit and the end of the frame between units; with one tag for all, no
// effect and spawn_delay seconds between units.
engine::Routine SpawnInstances(engine::Ref<Spawner> self, Spawner::Records npcinfo, std::vector<std::string> tags,
                               bool oneTag, Character::TeamType teamType, std::string spawn_pos, float spawn_delay,
                               Spawner::OnSpawnEnd onEnd, Spawner::OnSpawnOne onOne, int32_t waveIndex) {
  // The parameters are taken by value because the body goes on after the caller has returned;
  // references to the caller's lists would dangle at the first yield.
  Spawner::Units entities;
  const bool pointsGiven = StringUtils::CheckValid(spawn_pos);
  const std::vector<int32_t> points =
      pointsGiven ? StringUtils::GetStringToInt(spawn_pos, ',') : std::vector<int32_t>{};
  for (size_t i = 0; i < npcinfo.size(); ++i) {
    const Spawner::Record& record = npcinfo[i];
    if (!record) continue;
    // Asked by position in the record list. A fraction of 0 leaves the record out altogether: no
    // unit, no callback and no wait.
    const float fraction = BattleManager::Instance()->GetHeroHpPercent(static_cast<int32_t>(i));
    if (fraction == 0) continue;
    // The result is a fresh string, since one arm is a temporary; binding it to a const reference
    // keeps it alive through the yields below. Tags and points go by record index, so when record
    // 1 is left out, record 2 still takes tag 2 and point 2.
    const std::string& tag = oneTag ? tags[0] : (i < tags.size() ? tags[i] : std::string());
    if (tag.empty()) {
      ClientLogger::Error("doSpawnInstances: record " + std::to_string(i) + " (" + record->npc_id + ") has no tag");
      continue;
    }
    int32_t point = 0;
    if (pointsGiven) {
      // A placement with too few points refuses the surplus records one by one: "4,5" with three
      // records places the first two and logs the third.
      if (i >= points.size()) {
        ClientLogger::Error("doSpawnInstances: the placement \"" + spawn_pos + "\" has no point for record " +
                            std::to_string(i) + " (" + record->npc_id + ")");
        continue;
      }
      point = points[i];
    }
    Spawner::Unit unit = self->doSpawnInstance(record, tag, teamType, point, nullptr);
    if (!unit) continue;
    // A fraction of 0.25 on a maximum of 800 gives 200. As with the heroes, this comes before the
    // callback that announces the unit.
    unit->SetHp(unit->hp_max() * fraction);
    if (!oneTag) self->mostersEffects(unit);
    if (onOne) onOne(unit, waveIndex);
    entities.push_back(unit);
    if (oneTag) {
      // The wait follows every unit made, so the end callback comes one wait after the last unit.
      co_yield Delay(spawn_delay);
    } else {
      co_yield engine::WaitForEndOfFrame{};
    }
  }
  if (onEnd) onEnd(entities, waveIndex);
}

}  // namespace

engine::Routine Spawner::doSpawnInstances_Coroutinue(Records npcinfo, std::string tag, TeamType teamType,
                                                     std::string spawn_pos, float /*spawn_time*/, float spawn_delay,
                                                     OnSpawnEnd OnSpawnEnd, OnSpawnOne OnSpawnOne, int32_t waveIndex) {
  // A plain function that builds the routine: the single tag becomes a one-element list, and the
  // flag true makes the body use element 0 for every record.
  return SpawnInstances(engine::Ref<Spawner>(this), std::move(npcinfo), {std::move(tag)}, true, teamType,
                        std::move(spawn_pos), spawn_delay, std::move(OnSpawnEnd), std::move(OnSpawnOne), waveIndex);
}

engine::Routine Spawner::doSpawnInstances_Coroutinue(Records npcinfo, std::vector<std::string> tagList,
                                                     TeamType teamType, std::string spawn_pos, float /*spawn_time*/,
                                                     float spawn_delay, OnSpawnEnd OnSpawnEnd, OnSpawnOne OnSpawnOne,
                                                     int32_t waveIndex) {
  return SpawnInstances(engine::Ref<Spawner>(this), std::move(npcinfo), std::move(tagList), false, teamType,
                        std::move(spawn_pos), spawn_delay, std::move(OnSpawnEnd), std::move(OnSpawnOne), waveIndex);
}

engine::Routine Spawner::doSpawnInstance_Coroutinue(Unit target, float spawn_interval, float spawn_delay,
                                                    OnSpawnOne OnSpawnEnd) {
  // The callback still runs for a missing target, with an empty unit that
  // onSpawnOneFinishedCallback ignores.
  if (!target) {
    if (OnSpawnEnd) OnSpawnEnd(Unit(), 0);
    co_return;
  }
  co_yield Delay(spawn_interval);
  doRespawnUnit(target);
  co_yield Delay(spawn_delay);
  if (OnSpawnEnd) OnSpawnEnd(target, 0);
}

// ---- stopping

void Spawner::stopSpawnMonsters() {
  // The routines are stopped before the summons are shown; otherwise a running one could add
  // another hidden monster afterwards. Tasks of finished waves also stay in the list until this
  // point.
  for (auto& task : SpawnMonsterTasks) mCoroutineManager.StopCoroutine(task);
  SpawnMonsterTasks.clear();
  // A summon stopped midway: the monsters it made fight, the rest never come.
  auto summons = std::move(summons_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly. Working on the
  // local list keeps the loop valid if showing a monster leads to a change of summons_.
  summons_.clear();
  for (auto& summon : summons) RevealSummon(*summon);
  if (SpawnMonsterTrigger) {
    Message::TriggerManager::DestroyTrigger(SpawnMonsterTrigger);
    SpawnMonsterTrigger = nullptr;
  }
}

// The stopped routine will not report its end, so the end callback is called by hand to close the
// job and send Battle_Spawn_Players_Finished. With no job open it returns early and nothing is
// sent.
void Spawner::stopSpawnLMHeros() {
  for (auto& task : SpawnLMHerosTasks) mCoroutineManager.StopCoroutine(task);
  SpawnLMHerosTasks.clear();
  onSpawnLMHerosEnd({}, -1);
  SpawnLMHerosCount = 0;
}

void Spawner::stopSpawnBLHeros() {
  for (auto& task : SpawnBLHerosTasks) mCoroutineManager.StopCoroutine(task);
  SpawnBLHerosTasks.clear();
  onSpawnBLHerosEnd({}, -1);
  SpawnBLHerosCount = 0;
}

// Ends every routine of the spawner, including enemy hero and respawn routines that stand in no
// task list. No end callback runs, so the hero counters keep their values and no finish message is
// sent from here.
void Spawner::doSpawnEnd() {
  mCoroutineManager.StopAllCoroutine();
  auto summons = std::move(summons_);
  summons_.clear();
  for (auto& summon : summons) RevealSummon(*summon);
}

void Spawner::doSpawnExit() { doSpawnEnd(); }

void Spawner::OnDestroy() {
  // Comes first because it destroys the period trigger, whose action is bound to this object and
  // must not fire after it is gone.
  stopSpawnMonsters();
  mCoroutineManager.StopAllCoroutine();
  SpawnLMHerosTasks.clear();
  SpawnBLHerosTasks.clear();
  summons_.clear();
}

// ---- callbacks

void Spawner::onSpawnOneFinishedCallback(const Unit& e, int32_t waveIndex) {
  if (!e) return;
  if (e->isLM()) {
    auto hero = Framework::LuaModelTools::Get_heroData_byHeroId(e->hero_id);
    const engine::Variant teamIndex = hero ? hero->Get("teamindex") : engine::Variant();
    // The hero whose Lua data has teamindex 1 is put under the player's control, whatever tag it
    // was spawned with. Missing hero data gives an empty value, which fails the number test.
    if (teamIndex.isNumber() && Util::LuaInt(teamIndex) == 1) {
      Character::PlayerControlMgr::Instance()->ChangePlayer(e, false);
      EntityMessageManager::SendMsg(EntityMessageType::Entity_Skill_LockAll, e->unique_id, engine::Variant(false));
    }
  }
  if (e->isPlayer()) BattleMessageManager::SendMsg(BattleMessageType::Battle_Spawn_Player_Finished, engine::Variant(e));
  // Entered in its wave before the message below goes out, so a listener that asks
  // CheckWaveAllDeath or the map finds the unit there.
  if (e->isBL() && waveIndex >= 0) MapManager::Instance()->AddToWave(e, waveIndex);
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Spawn_One_Finished, engine::Variant(e));
}

void Spawner::onSpawnOneWaveFinishedCallback(const Units& entities, int32_t waveIndex) {
  // Advanced before the messages, so listeners see this wave counted. After wave 0 with three
  // units the text is {"count":3,"index":0} while currentWave is already 1.
  currentWave += 1;
  WaveInfo notice{static_cast<int32_t>(entities.size()), waveIndex};
  const std::string text =
      "{\"count\":" + std::to_string(notice.count) + ",\"index\":" + std::to_string(notice.index) + "}";
  // Sent for each wave that has a unit, not just for the first wave of the battle; an empty wave
  // sends only the notice below.
  if (!entities.empty())
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Spawn_FirstBLUnit, engine::Variant(entities[0]));
  engine::Debug::Log("Battle_Spawn_OneWaveSpawned");
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Spawn_OneWaveSpawned, engine::Variant(text));
}

void Spawner::onSpawnLMHerosEnd(const Units& /*entities*/, int32_t /*waveIndex*/) {
  // Guards against a second close of the same job, for instance a stop after the routine has
  // already ended.
  if (SpawnLMHerosCount <= 0) return;
  SpawnLMHerosCount -= 1;
  // When this closes the last open job, Battle_Spawn_Finished is sent ahead of
  // Battle_Spawn_Players_Finished.
  if (SpawnLMHerosCount == 0) RemoveSpawnCount();
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Spawn_Players_Finished, {});
}

void Spawner::onSpawnBLHerosEnd(const Units& /*entities*/, int32_t /*waveIndex*/) {
  if (SpawnBLHerosCount <= 0) return;
  SpawnBLHerosCount -= 1;
  if (SpawnBLHerosCount == 0) RemoveSpawnCount();
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Spawn_Fight_Enemies_Finished, {});
}

void Spawner::onSpawnMonsterForBossOneFinished(const Unit& e, int32_t /*waveIndex*/) {
  if (!e) return;
  // Hidden and moved to the boss at once; the offset is added to this position when the whole
  // summon is shown.
  e->gameObject()->SetActive(false);
  e->transform()->set_position(GlobalVariables::bossPosition());
}

void Spawner::onSpawnMonsterForBossWaveFinished(const Units& entities, int32_t /*waveIndex*/) {
  std::vector<int32_t> pool;
  // The pool holds the indexes of the offsets not yet used, so no two monsters of a summon get the
  // same one. Drawing place 1 from 0, 1, 2, 3 takes offset 1; drawing place 1 again, from 0, 2, 3,
  // takes offset 2.
  for (int32_t n = 0; n < static_cast<int32_t>(monsterPositionsPredefined.size()); ++n) pool.push_back(n);
  for (const Unit& monster : entities) {
    if (!monster) continue;
    // Past the four offsets a monster is shown where it stands (at the
    // boss), so that no summoned monster stays alive but hidden.
    if (!pool.empty()) {
      const int32_t at = engine::Random::Range(0, static_cast<int32_t>(pool.size()));
      engine::Transform* node = monster->transform();
      node->set_position(node->position() + monsterPositionsPredefined[pool[at]]);
      pool.erase(pool.begin() + at);
    }
    monster->gameObject()->SetActive(true);
  }
}

void Spawner::RevealSummon(SummonState& summon) {
  // The offset is added to the current position, so placing a summon twice would push its monsters
  // further out.
  if (summon.placed) return;
  summon.placed = true;
  onSpawnMonsterForBossWaveFinished(summon.made, 0);
}

void Spawner::RemoveSpawnCount() {
  if (TotalSpawnCount <= 0) return;
  TotalSpawnCount -= 1;
  // With player and enemy heroes both spawning the count is 2; the first side to end brings it to
  // 1 in silence, and the second brings it to 0 and sends the message.
  if (TotalSpawnCount == 0) onSpawnFinishedCallback();
}

void Spawner::onSpawnFinishedCallback() { BattleMessageManager::SendMsg(BattleMessageType::Battle_Spawn_Finished, {}); }

// ---- queries

bool Spawner::CheckWaveAllDeath() const {
  const auto& map = MapManager::Instance();
  // With currentWave at 2, waves 0 and 1 are looked at; a monster wave still being spawned has
  // index 2 and is left out. Before the first wave has come the loop is empty and the answer is
  // true.
  for (int32_t w = 0; w < currentWave; ++w) {
    auto wave = map->GetWaveEntities(w);
    if (!wave) continue;
    for (const auto& unit : *wave)
      if (unit && (unit->isLive() || unit->AwaitsRebirth())) return false;  // a rebirth keeps the wave going
  }
  return true;
}

}  // namespace OmbrelClient::Battle
