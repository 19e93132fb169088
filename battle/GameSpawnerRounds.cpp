// The battle spawner's rounds and hero turns: the report of a finished round
// to Lua, the next round (in the same scene, or after a group of rounds in
// the restarted scene), the round banner or pause, the round's enemy spawn,
// the heroes' recovery or return between rounds and the next hero's turn in
// a one-by-one battle.
#include "battle/BattleManager.h"
#include "battle/GameSpawner.h"
#include "battle/MapManager.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/GameMessageManager.h"
#include "core/bus/GameMessageType.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "core/log/ClientLogger.h"
#include "engine/base/Convert.h"
#include "engine/lua/LuaTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "lua_api/LuaHelper.h"
#include "lua_host/LuaModelTools.h"
#include "units/Entity.h"

namespace OmbrelClient::Battle {

using Character::TargetTag;
using Message::BattleMessageManager;
using Message::BattleMessageType;

namespace {

BattleInfo& Info() { return *BattleManager::Instance()->battleInfo; }

constexpr const char* kDelaySpawnRound = "DelaySpawnRound";
constexpr float kRoundPause = 1.5f;

// The record of the hero whose turn it is in a one-by-one battle; null when
// the hero index names no record.
std::shared_ptr<Character::EntityVo> CurrentRecord(const BattleInfo& info) {
  const int32_t index = info.heroIndex;
  if (!info.selfHeros || index < 0 || index >= static_cast<int32_t>(info.selfHeros->size())) return nullptr;
  return (*info.selfHeros)[index];
}

}  // namespace

void GameSpawner::BattleRoundEnd(bool pass) {
  const BattleInfo& info = Info();
  if (!info.isOneByOne) {
    Framework::LuaHelper::PassRound(pass, std::to_string(info.roundIndex));
    return;
  }
  const int32_t index = info.heroIndex;
  const auto record = CurrentRecord(info);
  if (!record) {
    ClientLogger::Error("BattleRoundEnd: no hero record at position " + std::to_string(index));
    Framework::LuaHelper::PassRound(pass, "");
    return;
  }
  // The hero's unit may be gone (despawned, never spawned): its hit points
  // count as 0 rather than failing the report.
  auto unit = MapManager::Instance()->GetUnitData(record->npc_id);
  if (!unit)
    ClientLogger::Warn("BattleRoundEnd: no unit of npc " + record->npc_id + " on the map; its hit points count as 0");
  const int32_t heroes = lmEntity() ? static_cast<int32_t>(lmEntity()->size()) : 0;
  std::string text = std::to_string(heroes - static_cast<int32_t>(deadHeros.size())) + "," +
                     std::to_string(record->hero_id) + "|" + std::to_string(unit ? engine::ToInt32(unit->hp()) : 0);
  for (int32_t k = 0; k < index; ++k) {
    const auto& earlier = (*info.selfHeros)[k];
    text += "," + std::to_string(earlier ? earlier->hero_id : 0) + "|0";
  }
  Framework::LuaHelper::PassRound(pass, text);
}

void GameSpawner::OnGetMsg_Battle_Action_NextRound(const Msg& msg) {
  if (!msg) return;
  ContinueCombat();
}

Message::MobaMessageFunc GameSpawner::LoadSceneEndListener() {
  return Message::MobaMessageFunc::bind<&GameSpawner::OnGetMsg_Battle_LoadScene_EndStart>(this);
}

void GameSpawner::ContinueCombat() {
  BattleInfo& info = Info();
  const int32_t r = info.roundIndex;
  BattleManager::Instance()->SetRoundIndex(r + 1);
  if (info.roundCount > 1 && (r + 1) % info.roundCount == 0) {
    if (info.isOneByOne) {
      if (const auto record = CurrentRecord(info)) {
        if (auto unit = MapManager::Instance()->GetUnitData(record->npc_id))
          BattleManager::Instance()->SetHeroHp(record->hero_id, engine::ToInt32(unit->hp()));
      }
    }
    // One listener however often the scene change is asked for before it ends.
    Message::GameMessageManager::RemoveListener(Message::GameMessageType::LoadScene_End, LoadSceneEndListener());
    Message::GameMessageManager::AddListener(Message::GameMessageType::LoadScene_End, LoadSceneEndListener());
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Control_GameRestart, {});
    return;
  }
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_RoundStart, {});
  if (info.isRecoverRoundEnd) {
    ResetHeroes();
  } else if (info.isOneByOne) {
    HeroResetPos();
  }
}

// Heard through the game facade, also after the restart has destroyed this
// spawner: it touches nothing of the old battle, and the new battle's spawner
// hears the round start.
void GameSpawner::OnGetMsg_Battle_LoadScene_EndStart(const Msg& /*msg*/) {
  Message::GameMessageManager::RemoveListener(Message::GameMessageType::LoadScene_End, LoadSceneEndListener());
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_RoundStart, {});
}

void GameSpawner::OnGetMsg_Battle_Action_RoundStart(const Msg& msg) {
  if (!msg) return;
  for (auto& [id, ball] : hpmpBalls)
    if (ball) engine::Destroy(ball);
  hpmpBalls.clear();
  const BattleInfo& info = Info();
  if (info.isShowRound) {
    Message::UIMessageManager::SendMsg(Message::UIMessageType::UI_Battle_Round, engine::Variant(info.roundIndex), 0);
  } else {
    Invoke(kDelaySpawnRound, kRoundPause);
  }
}

void GameSpawner::DelaySpawnRound() {
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_RoundStartSpawn, {});
}

void GameSpawner::OnGetMsg_Battle_Action_RoundStartSpawn(const Msg& msg) {
  if (!msg) return;
  isLevelFinished = false;
  isResultHanded_ = false;
  InitMonsterConfig();
  currentWave = 0;
  bossWoundEventStatus.clear();
  if (Info().isRecoverRoundEnd) deadHeros.clear();
  doSpawnEnemies(false);
}

void GameSpawner::ResetHeroes() {
  const Units dead = deadHeros;
  for (const Unit& hero : dead) {
    if (!hero) continue;
    hero->spwan_pos = hero->transform()->position();
    RespawnTarget(hero);
  }
  auto heroes = MapManager::Instance()->GetMapEntity(TeamType::LM, TargetTag::Hero, false);
  if (!heroes) return;
  const Units list = *heroes;
  for (const Unit& hero : list) {
    if (!hero || !hero->isLive()) continue;
    auto data = Framework::LuaModelTools::Get_heroData_byHeroId(hero->hero_id);
    const engine::Variant team = data ? data->Get("teamindex") : engine::Variant();
    if (!team.isNumber() || team.ToDouble() != 1) continue;
    Message::EntityMessageManager::SendMsg(Message::EntityMessageType::Entity_Skill_LockAll, hero->unique_id,
                                           engine::Variant(false));
  }
}

void GameSpawner::HeroResetPos() {
  auto heroes = MapManager::Instance()->GetMapEntity(TeamType::LM, TargetTag::Hero, false);
  if (!heroes) return;
  for (const Unit& hero : Units(*heroes)) {
    if (!hero) continue;
    hero->transform()->set_position(hero->spwan_pos);
    hero->transform()->set_rotation(hero->spwan_rotation);
  }
}

void GameSpawner::UpdateResetMonster() {
  auto enemies = MapManager::Instance()->GetMapEntity(TeamType::BL, TargetTag::All, false);
  if (!enemies) return;
  for (const Unit& enemy : Units(*enemies))
    if (enemy) enemy->transform()->set_position(enemy->spwan_pos);
}

void GameSpawner::OnGetMsg_Battle_Action_NextHero(const Msg& msg) {
  if (!msg) return;
  BattleManager::Instance()->SetHeroIndex(Info().heroIndex + 1);
  UpdateHero();
  UpdateResetMonster();
}

void GameSpawner::UpdateHero() {
  doSpawnLMHeros();
  isLevelFinished = false;
  isCheckVictory = false;
  isResultHanded_ = false;
}

}  // namespace OmbrelClient::Battle
