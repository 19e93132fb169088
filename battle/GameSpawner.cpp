/*
 * Runs one battle level from the first hero spawn to the result handed to Lua. While the game is
 * playing, a timer repeatedly judges the level's victory condition, and the first decision is sent
 * out as a battle message. In a single-round level that message returns to this object's own
 * handler, which shuts spawning down and sends or computes the result. Alongside this, wave
 * notices and enemy deaths are matched up, so that a cleared wave triggers the next spawn. The
 * handlers share flags for the level, the wave and the result, so they must be registered before
 * spawning starts and removed before the object goes.
 */
#include "battle/GameSpawner.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/VictoryConditionType.h"
#include "config_data/TimeDataTool.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/log/ClientLogger.h"
#include "core/settings/ServerTime.h"
#include "engine/base/Format.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "lua_api/LuaHelper.h"
#include "scene_control/PlayerControlMgr.h"
#include "units/Entity.h"

namespace OmbrelClient::Battle {

using Character::TargetTag;
using Message::BattleMessageManager;
using Message::BattleMessageType;
using Message::EntityMessageManager;
using Message::EntityMessageType;
using Message::MobaMessageFunc;

namespace {

constexpr const char* kCheckVictory = "CheckVictory";
constexpr float kFirstCheck = 3.0f;
constexpr float kCheckPeriod = 0.5f;

// Needs the battle manager to hold a battleInfo already, since the pointer is dereferenced
// directly.
BattleInfo& Info() { return *BattleManager::Instance()->battleInfo; }

}  // namespace

// One row of the subscription table that registering and unregistering both walk.
struct GameSpawner::Listener {
  bool entity;  // the entity facade, else the battle facade
  // A plain integer because it holds values from two message enumerations; it has a meaning only
  // together with the entity flag.
  int32_t code;
  MobaMessageFunc handler;
};

// ---- the spawn protocol

void GameSpawner::onStartSpawn() {
  // The flags are reset and the handlers registered before the heroes spawn, so a message sent
  // during that spawn meets listeners and fresh state.
  isLevelFinished = false;
  isCheckVictory = false;
  isResultHanded_ = false;
  RegisterMsgHandler();
  currentWave = 0;
  bossWoundEventStatus.clear();
  deadHeros.clear();
  doSpawnLMHeros();
}

void GameSpawner::onStopSpawn() {
  CancelInvoke(kCheckVictory);
  doSpawnEnd();
  haloList.clear();
}

void GameSpawner::onEndSpawn() { doSpawnExit(); }

// Follows the game state. On playing, the isCheckVictory flag lets the timer be armed once instead
// of on each update, which would keep pushing the first check back.
void GameSpawner::UpdateSpawn() {
  if (GameManager::isPlaying()) {
    if (!isCheckVictory) {
      isCheckVictory = true;
      // Dropping a leftover timer first keeps two from running side by side. Checks then fall at
      // 3.0, 3.5, 4.0 seconds and so on after this point.
      CancelInvoke(kCheckVictory);
      InvokeRepeating(kCheckVictory, kFirstCheck, kCheckPeriod);
    }
  } else if (GameManager::isGameOver()) {
    StopSpawn();
  } else if (GameManager::isGameExit()) {
    EndSpawn();
  } else if (GameManager::isGameNone()) {
    CancelInvoke(kCheckVictory);
  }
}

// Builds the whole table anew on each call, so adding and removing can't drift apart. Removal
// therefore passes newly bound handlers, and relies on two bindings of the same method and object
// comparing equal. Exit and restart share one handler.
std::vector<GameSpawner::Listener> GameSpawner::Listeners() {
  using B = BattleMessageType;
  using E = EntityMessageType;
  auto on = [this](bool entity, int32_t code, MobaMessageFunc f) { return Listener{entity, code, std::move(f)}; };
  return {
      on(false, B::Battle_Action_GameEnd,
         MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Battle_Action_GameEndRealEnd>(this)),
      on(false, B::Battle_Action_PassEnd, MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Battle_Action_PassEnd>(this)),
      on(false, B::Battle_Control_GameExit, MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Battle_GameExit>(this)),
      on(false, B::Battle_Control_GameRestart, MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Battle_GameExit>(this)),
      on(false, B::Battle_Action_AttractHpMp,
         MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Battle_Action_GetHpMp>(this)),
      on(false, B::Battle_Spawn_Player_Finished,
         MobaMessageFunc::bind<&GameSpawner::OnGetMsg_SpawnPlayerFinished>(this)),
      on(false, B::Battle_Spawn_One_Finished, MobaMessageFunc::bind<&GameSpawner::OnGetMsg_SpawnOneFinished>(this)),
      on(false, B::Battle_Spawn_Players_Finished,
         MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Battle_Spawn_Players_Finished>(this)),
      on(false, B::Battle_Spawn_OneWaveSpawned,
         MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Battle_Spawn_OneWaveSpawned>(this)),
      on(false, B::Battle_Action_OneWaveKilled,
         MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Battle_Action_OneWaveKilled>(this)),
      on(false, B::Battle_Spawn_BossSpawnMonster,
         MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Spawn_BossSpawnMonster>(this)),
      on(true, E::Entity_Death, MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Entity_Death>(this)),
      on(true, E::Entity_Wound, MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Entity_Wound>(this)),
      on(false, B::Battle_Action_RoundStart,
         MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Battle_Action_RoundStart>(this)),
      on(false, B::Battle_Action_NextRound,
         MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Battle_Action_NextRound>(this)),
      on(false, B::Battle_Action_NextHero, MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Battle_Action_NextHero>(this)),
      on(false, B::Battle_Action_RoundStartSpawn,
         MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Battle_Action_RoundStartSpawn>(this)),
      on(true, E::Entity_Host_Changed, MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Entity_Host_Changed>(this)),
      on(false, B::Battle_Spawn_Fight_Enemies_Finished,
         MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Battle_Spawn_Fight_Enemies_Finished>(this)),
      on(false, B::Battle_Add_One_Hero, MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Battle_Add_One_Hero>(this)),
      on(false, B::Battle_Add_One_Monster, MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Battle_Add_One_Monster>(this)),
      on(false, B::Battle_Fail, MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Battle_Fail>(this)),
  };
}

void GameSpawner::RegisterMsgHandler() {
  for (auto& l : Listeners()) {
    if (l.entity) {
      EntityMessageManager::AddListener(l.code, l.handler);
    } else {
      BattleMessageManager::AddListener(l.code, l.handler);
    }
  }
}

// Can run twice for one level, on exit and again in OnDestroy, so the second pass asks to remove
// handlers that are already gone.
void GameSpawner::UnRegisterMsgHandler() {
  for (auto& l : Listeners()) {
    if (l.entity) {
      EntityMessageManager::RemoveListener(l.code, l.handler);
    } else {
      BattleMessageManager::RemoveListener(l.code, l.handler);
    }
  }
}

void GameSpawner::OnDestroy() {
  // The handlers are bound to this object, so they must leave the message managers before it is
  // torn down; a later message would otherwise call into a dead object.
  UnRegisterMsgHandler();
  BaseSpawner::OnDestroy();
}

// ---- the victory check

int32_t GameSpawner::HeroCount(Character::TeamType side) {
  return MapManager::Instance()->GetTargetCount(side, TargetTag::Hero);
}

// Returns 1 for a win, -1 for a loss and 0 while undecided. The order of the tests settles ties,
// and a condition with no case here stays undecided.
int32_t GameSpawner::Decide() {
  const auto& map = MapManager::Instance();
  const BattleInfo& info = Info();
  switch (static_cast<VictoryConditionType>(info.condition)) {
    case VictoryConditionType::GuardDeath:
      if (map->isEnemyHomeDestroyed()) return 1;
      if (map->isOurHomeDestroyed()) return -1;
      return 0;
    case VictoryConditionType::HerosDeath:
      // Enemy heroes are counted first, so if both sides reach zero between two checks the level
      // is won.
      if (HeroCount(TeamType::BL) <= 0) return 1;
      if (HeroCount(TeamType::LM) > 0) return 0;
      return -1;
    case VictoryConditionType::PlayerDeath:
      // The player's death is tested first, so it loses the level even when no enemy hero is left.
      if (Character::PlayerControlMgr::Instance()->isPlayerDeath()) return -1;
      if (HeroCount(TeamType::BL) > 0) return 0;
      return 1;
    case VictoryConditionType::AllEntityDeath: {
      int32_t outcome = 0;
      if (map->isEnemyAllDeath()) {
        // An empty field wins only once the last wave is reached: with three waves, clearing wave
        // 2 gives 0 and clearing wave 3 gives 1.
        outcome = currentWave >= totalWaveCount ? 1 : 0;
      } else if (map->GetTargetCount(TeamType::LM, TargetTag::All) <= 0) {
        outcome = -1;
      }
      // Tested last, so running out of time overrides whatever the counts gave, a win included.
      if (Core::Model::TimeDataTool::CombatLeftTime(info.times) <= 0) return -1;
      return outcome;
    }
  }
  return 0;
}

// Returns true only while the level is running and still undecided; a stopped game, a finished
// level and a fresh decision all give false.
bool GameSpawner::CheckVictory() {
  if (GameManager::isGameStop()) return false;
  // Refreshed ahead of Decide, whose time limit test asks the same tool for the time left.
  Core::Model::TimeDataTool::CombatTime() = Framework::ServerTime::GetCombatTime();
  // The first decision of a level stands: until a new round or hero turn
  // clears isLevelFinished, no later check decides or rewrites isPass.
  if (isLevelFinished) return false;
  const int32_t decision = Decide();
  if (decision == 0) return true;
  isPass = decision > 0;
  doFinishLevel();
  return false;
}

// ---- the end of a level

void GameSpawner::doFinishLevel() {
  if (isLevelFinished) return;
  // Set before the coroutine starts, so a call arriving while the end is being announced does not
  // start a second one.
  isLevelFinished = true;
  StartCoroutine(FinishLevel(isPass));
}

// Takes the outcome by value, so the coroutine keeps its own copy. A multi-round battle ends just
// the round here; otherwise the GameEnd message leads on to the final result.
engine::Routine GameSpawner::FinishLevel(bool pass) {
  if (Info().isMultiRound) {
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_RoundEnd, engine::Variant(pass));
    BattleRoundEnd(pass);
  } else {
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_GameEnd, engine::Variant(pass));
  }
  co_yield engine::WaitForNextFrame{};
}

// Uses the stored isPass rather than the message's own value. The victory timer is cancelled
// before GameOver is sent, and the result follows last.
void GameSpawner::OnGetMsg_Battle_Action_GameEndRealEnd(const Msg& msg) {
  if (!msg) return;
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Finish_Level_Start, engine::Variant(isPass));
  FinishLevelStart();
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Control_GameOver, {});
  FinishLevelEnd(isPass);
}

void GameSpawner::FinishLevelStart() { CancelInvoke(kCheckVictory); }

void GameSpawner::FinishLevelEnd(bool pass) {
  for (auto& [id, ball] : hpmpBalls)
    if (ball) engine::Destroy(ball);
  // Emptied after the objects are destroyed, so a second run finds no stale entries to destroy
  // again.
  hpmpBalls.clear();
  EndSpawn();
  const BattleInfo& info = Info();
  if (pass) {
    // A win is not handed over here: the PassEnd handler works out the stars and gives Lua the
    // result.
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_PassEnd, {});
    return;
  }
  const auto& map = MapManager::Instance();
  // A lost level in this mode is still reported as a pass, with the first boss's hp as text, or
  // empty text when no boss is found.
  if (info.isForcePassWithBossHp) {
    std::string text;
    auto bosses = map->GetMapEntity(TeamType::BL, TargetTag::Boss, false);
    if (bosses && !bosses->empty() && (*bosses)[0]) text = std::to_string(engine::ToInt32((*bosses)[0]->hp()));
    HandResult(true, text);
  } else if (info.isForcePassWithHpPercent) {
    std::string text;
    if (info.enemyHeros) {
      bool first = true;
      // Writes one value per enemy record, in record order, so positions stay aligned. These are
      // fractions, not percentages: a unit at 50 of 200 hp gives 0.25, while a missing unit or a
      // zero maximum gives 0.
      for (const auto& record : *info.enemyHeros) {
        float fraction = 0;
        if (record) {
          auto unit = map->GetUnitDataByHeroId(record->hero_id);
          if (unit && unit->hp_max() > 0) fraction = unit->hp() / unit->hp_max();
        }
        const std::string part = engine::ToString(fraction);
        text = first ? part : text + "|" + part;
        first = false;
      }
    }
    HandResult(false, text);
  } else {
    HandResult(false, "");
  }
}

void GameSpawner::OnGetMsg_Battle_Action_PassEnd(const Msg& msg) {
  if (!msg) return;
  const BattleInfo& info = Info();
  const int32_t stars = info.isForcePassWithBossHp || info.isForcePassWithHpPercent ? 0 : CalculateStar();
  HandResult(true, std::to_string(stars));
}

// Three stars less one per lost hero, but never under one: with five records, four alive gives 2
// stars and one alive gives 1. More living heroes than records makes the loss negative, which the
// clamp holds at 3.
int32_t GameSpawner::CalculateStar() {
  const BattleInfo& info = Info();
  const int32_t records = info.selfHeros ? static_cast<int32_t>(info.selfHeros->size()) : 0;
  // A hero spawned for reuse stays listed until it is parked, a moment after
  // its death: only the living ones count as kept.
  auto heroes = MapManager::Instance()->GetMapEntity(TeamType::LM, TargetTag::Hero, false);
  const int32_t alive = heroes ? static_cast<int32_t>(std::count_if(heroes->begin(), heroes->end(),
                                                                    [](const Unit& u) { return u && u->isLive(); }))
                               : 0;
  const int32_t lost = records - alive;
  return std::clamp(lost < 3 ? 3 - lost : 1, 0, 3);
}

void GameSpawner::OnGetMsg_Battle_Fail(const Msg& msg) {
  if (!msg) return;
  HandResult(false, "0");
}

void GameSpawner::HandResult(bool pass, const std::string& text) {
  // Lua hears one result per level: a second one (a Battle_Fail after the
  // level ended, a repeated Battle_Action_GameEnd) is refused.
  if (isResultHanded_) {
    ClientLogger::Warn("EndBattle: the level's result was already handed to Lua; (" +
                       std::string(pass ? "true" : "false") + ", \"" + text + "\") is dropped");
    return;
  }
  // Set before the call, so anything that comes back here while Lua is running is refused too.
  isResultHanded_ = true;
  Framework::LuaHelper::EndBattle(pass, text);
}

// ---- exit

void GameSpawner::OnGetMsg_Battle_GameExit(const Msg& msg) {
  if (!msg) return;
  UnRegisterMsgHandler();
  // Puts back the auto-play setting saved before the PVP battle.
  if (Info().isPVP)
    if (auto manager = GameManager::Instance()) manager->set_m_GameAuto(isAutoGameBefore);
  stopSpawnMonsters();
}

// ---- wave bookkeeping

void GameSpawner::OnGetMsg_Battle_Spawn_OneWaveSpawned(const Msg& msg) {
  if (!msg) return;
  const engine::Variant& param = msg->Param();
  int32_t index = 0;
  // The notice must be JSON text holding an integer "index". Anything else is logged and dropped
  // before the wave state is touched.
  try {
    if (!param.is<std::string>()) throw std::invalid_argument("no text");
    const auto notice = nlohmann::json::parse(param.str());
    if (!notice.is_object() || !notice.contains("index") || !notice["index"].is_number_integer())
      throw std::invalid_argument("no integer \"index\"");
    index = notice["index"].get<int32_t>();
  } catch (const std::exception& e) {
    ClientLogger::Warn(std::string("Battle_Spawn_OneWaveSpawned: the wave notice cannot be counted (") + e.what() +
                       "): " + param.ToString());
    return;
  }
  oneWaveSpawned = true;
  // The notice counts waves from 0 and the dictionary from 1, so index 0 opens the entry for wave
  // 1.
  waveAllDeathDict[index + 1] = false;
  if (index == 0 && Info().isPVP && IsRobotOpponent())
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Spawn_Fight_Enemies_Finished, {});
  // The wave's units may all have died before this notice came (the last one
  // in its first frame, or none made at all); their deaths found the wave not
  // yet complete, and no later death would report it.
  ReportWaveIfCleared();
}

// Reports a wave once, and only after its spawn notice. Without that condition, killing the first
// few monsters before the rest appear would count as clearing the wave.
void GameSpawner::ReportWaveIfCleared() {
  if (!oneWaveSpawned || !CheckWaveAllDeath()) return;
  auto it = waveAllDeathDict.find(currentWave);
  if (it != waveAllDeathDict.end() && it->second) return;
  // Marked before sending, because the listener spawns the next wave and deaths during that call
  // could lead back here.
  waveAllDeathDict[currentWave] = true;
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_OneWaveKilled, engine::Variant(currentWave));
}

void GameSpawner::OnGetMsg_Entity_Death(const Msg& msg) {
  if (!msg) return;
  Unit unit = MapManager::Instance()->GetUnit(msg->UnitID());
  if (!unit) return;
  // An enemy death may complete the wave, while a death on the LM side is only recorded in
  // deadHeros.
  if (unit->isBL()) {
    ReportWaveIfCleared();
  } else if (unit->isLM()) {
    deadHeros.push_back(unit);
  }
}

void GameSpawner::OnGetMsg_Battle_Action_OneWaveKilled(const Msg& msg) {
  if (!msg) return;
  // Cleared before spawning, so deaths among the new units are not judged until their own wave
  // notice arrives.
  oneWaveSpawned = false;
  doSpawnEnemies(true);
}

}  // namespace OmbrelClient::Battle
