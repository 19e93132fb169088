// The battle spawner's handlers of the formation seats, the rounds and hero
// turns and the other spawn events. Several are least forms: each says what
// it still lacks.
#include "battle/BattleManager.h"
#include "battle/FirstSpawnType.h"
#include "battle/GameManager.h"
#include "battle/GameSpawner.h"
#include "battle/MapManager.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "core/log/ClientLogger.h"
#include "engine/base/Convert.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "lua_api/LuaHelper.h"
#include "scene_control/PlayerControlMgr.h"
#include "units/Entity.h"
#include "units/UnitTypes.h"

namespace OmbrelClient::Battle {

using Character::TargetTag;
using Message::BattleMessageManager;
using Message::BattleMessageType;

namespace {

BattleInfo& Info() { return *BattleManager::Instance()->battleInfo; }

// The npc id text a message carries; empty for anything else.
std::string NpcIdOf(const GameSpawner::Msg& msg) {
  if (!msg || !msg->Param().is<std::string>()) return {};
  return msg->Param().str();
}

}  // namespace

// ---- formation seats

// A least form: closes the heroes' spawn and starts the enemy side. Still
// missing: the formation (ResetSeat on the LM hero list), the heroes moved to
// their seats around the first hero and Entity_AddStepBackCheck for each.
void GameSpawner::OnGetMsg_Battle_Spawn_Players_Finished(const Msg& msg) {
  if (!msg) return;
  auto heroes = MapManager::Instance()->GetMapEntity(TeamType::LM, TargetTag::Hero, false);
  if (!heroes) return;
  stopSpawnLMHeros();
  const BattleInfo& info = Info();
  if (info.firstSpawnType == static_cast<int32_t>(FirstSpawnType::COMMON) && info.heroIndex == 0) doSpawnEnemies(false);
}

// A least form: registered, does nothing. Still missing: the formation of the
// LM heroes around the new leader (ResetSeat).
void GameSpawner::OnGetMsg_Entity_Host_Changed(const Msg& /*msg*/) {}

// ---- rounds and hero turns

void GameSpawner::BattleRoundEnd(bool pass) {
  const BattleInfo& info = Info();
  if (!info.isOneByOne) {
    Framework::LuaHelper::PassRound(pass, std::to_string(info.roundIndex));
    return;
  }
  const int32_t index = info.heroIndex;
  if (!info.selfHeros || index < 0 || index >= static_cast<int32_t>(info.selfHeros->size()) ||
      !(*info.selfHeros)[index]) {
    ClientLogger::Error("BattleRoundEnd: no hero record at position " + std::to_string(index));
    Framework::LuaHelper::PassRound(pass, "");
    return;
  }
  const auto& record = (*info.selfHeros)[index];
  auto unit = MapManager::Instance()->GetUnitData(record->npc_id);
  const int32_t heroes = lmEntity() ? static_cast<int32_t>(lmEntity()->size()) : 0;
  std::string text = std::to_string(heroes - static_cast<int32_t>(deadHeros.size())) + "," +
                     std::to_string(record->hero_id) + "|" + std::to_string(unit ? engine::ToInt32(unit->hp()) : 0);
  for (int32_t k = 0; k < index; ++k) {
    const auto& earlier = (*info.selfHeros)[k];
    text += "," + std::to_string(earlier ? earlier->hero_id : 0) + "|0";
  }
  Framework::LuaHelper::PassRound(pass, text);
}

// A least form: registered, does nothing. Still missing: ContinueCombat (the
// next round index, the scene restart after a group of rounds with its
// LoadScene_End listener, the round start, the heroes' recovery or return).
void GameSpawner::OnGetMsg_Battle_Action_NextRound(const Msg& /*msg*/) {}

// A least form: registered, does nothing. Still missing: the next hero's turn
// (SetHeroIndex, doSpawnLMHeros, the check scheduled afresh, the enemies put
// back to their spawn points).
void GameSpawner::OnGetMsg_Battle_Action_NextHero(const Msg& /*msg*/) {}

void GameSpawner::OnGetMsg_Battle_Action_RoundStart(const Msg& msg) {
  if (!msg) return;
  for (auto& [id, ball] : hpmpBalls)
    if (ball) engine::Destroy(ball);
  hpmpBalls.clear();
  const BattleInfo& info = Info();
  if (info.isShowRound) {
    Message::UIMessageManager::SendMsg(Message::UIMessageType::UI_Battle_Round, engine::Variant(info.roundIndex), 0);
  } else {
    Invoke("DelaySpawnRound", 1.5f);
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

// ---- spawn events

void GameSpawner::OnGetMsg_Battle_Action_GetHpMp(const Msg& msg) {
  if (!msg || !msg->Param().is<engine::Ref<engine::GameObject>>()) return;
  auto ball = msg->Param().as<engine::Ref<engine::GameObject>>();
  if (ball) hpmpBalls.erase(ball->GetInstanceID());
}

void GameSpawner::OnGetMsg_SpawnPlayerFinished(const Msg& msg) {
  if (!msg || !msg->Param().is<Unit>()) return;
  Unit unit = msg->Param().as<Unit>();
  if (!unit || !unit->isLM()) return;
  Character::PlayerControlMgr::Instance()->ChangePlayer(unit, false);
  unit->SetLockInputState(false);
}

// A least form: registered, does nothing. Still missing: the ground halo of
// BL units while shadows are off, hiding units spawned during a cut scene and
// the boss's configured hit points in a boss battle.
void GameSpawner::OnGetMsg_SpawnOneFinished(const Msg& /*msg*/) {}

void GameSpawner::OnGetMsg_Spawn_BossSpawnMonster(const Msg& msg) {
  if (!msg || !msg->Param().is<std::shared_ptr<MonsterForBossWave>>()) return;
  auto wave = msg->Param().as<std::shared_ptr<MonsterForBossWave>>();
  if (wave) doSpawnMonsterForBoss(wave->boss, wave->waveInfo, 0);
}

// A least form: registered, does nothing. Still missing: the boss wound
// events of the scene row's "boss_spawn_type" (dialogs and forced skills at
// hit-point thresholds, once per round).
void GameSpawner::OnGetMsg_Entity_Wound(const Msg& /*msg*/) {}

// A least form: keeps the auto-battle flag as it was, for the exit to put
// back. Still missing: the player's locks and the auto-battle switch of an
// auto-only battle, the enemies' formation, the player's skill order and the
// enemies' locks.
void GameSpawner::OnGetMsg_Battle_Spawn_Fight_Enemies_Finished(const Msg& msg) {
  if (!msg) return;
  if (auto manager = GameManager::Instance()) isAutoGameBefore = manager->m_GameAuto();
}

void GameSpawner::OnGetMsg_Battle_Add_One_Hero(const Msg& msg) {
  const std::string npc = NpcIdOf(msg);
  if (npc.empty()) return;
  auto record = std::make_shared<EntityVo>(Character::EntityType::Hero, 0, npc, 0, 0,
                                           static_cast<int32_t>(Character::CharacterAIType::AI_Hero),
                                           Character::PlayerType::Me, 0);
  if (Unit unit = doSpawnInstance(record, "Hero", TeamType::LM, 5, nullptr)) unit->NeedRecycle = false;
}

void GameSpawner::OnGetMsg_Battle_Add_One_Monster(const Msg& msg) {
  const std::string npc = NpcIdOf(msg);
  if (npc.empty()) return;
  const auto& map = MapManager::Instance();
  auto bosses = map->GetMapEntity(TeamType::BL, TargetTag::Boss, false);
  auto monsters = map->GetMapEntity(TeamType::BL, TargetTag::Monster, false);
  const int32_t pos =
      1 + (bosses ? static_cast<int32_t>(bosses->size()) : 0) + (monsters ? static_cast<int32_t>(monsters->size()) : 0);
  auto record = std::make_shared<EntityVo>(Character::EntityType::Monster, npc, pos,
                                           static_cast<int32_t>(Character::CharacterAIType::AI_Monster),
                                           Character::PlayerType::Me, 0);
  doSpawnInstance(record, "Monster", TeamType::BL, 0, nullptr);
}

}  // namespace OmbrelClient::Battle
