/*
 * Moves control between heroes and keeps the selected target. The other ways of switching, by
 * unique id and to the next hero, only choose a unit and end in ChangePlayer(unit, ...), which
 * checks it, changes the player marks and sends the messages. Target selection is separate and
 * shares no state with it.
 */
#include "scene_control/PlayerControlMgr.h"

#include "battle/BattleInfo.h"
#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "core/log/ClientLogger.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "scene_control/BattleCameraMgr.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

bool PlayerControlMgr::isPlayerDeath() const { return !mPlayer || !mPlayer->isLive(); }

void PlayerControlMgr::ChangePlayer(const engine::Ref<Entity>& unit, bool moveCameraAtOnce) {
  if (!unit || !unit->isLive() || unit == mPlayer) return;
  // Read before SetPlayer(true) below, which gives the unit the "Player" tag and would hide that
  // it is taking over.
  const bool wasPlayer = unit->isPlayer();
  if (mPlayer) mPlayer->SetPlayer(false);
  mPlayer = unit;
  unit->SetPlayer(true);
  unit->MarkAsMainPlayer(true);
  // Missing battle info counts as not auto-only, so the camera follows.
  const auto& info = Battle::BattleManager::Instance()->battleInfo;
  if (!(info && info->isOnlyAuto))
    if (auto camera = Battle::BattleCameraMgr::Instance()) camera->SetRoleObj(unit, moveCameraAtOnce);
  unit->combat_positioning = HeroCombatType::Center;
  Message::EntityMessageManager::SendMsg(Message::EntityMessageType::Entity_Host_Changed, unit->unique_id, {});
  if (wasPlayer) return;
  // A hero that takes over without having been the player's (the camera's
  // focus switch after the controlled hero died) plays on automatically.
  unit->SetLockCharaControl(true);
  unit->SetLockInputState(true);
  auto gm = Battle::GameManager::Instance();
  if (gm) gm->set_m_GameAuto(true);
  // The flag is read back after being set, so the message reports the mode really in force;
  // without a game manager it is the closing one.
  Message::BattleMessageManager::SendMsg(gm && gm->m_GameAuto() ? Message::BattleMessageType::Battle_Action_AUTO
                                                                 : Message::BattleMessageType::Battle_Action_AUTO_Close,
                                         {});
  Message::UIMessageManager::SendMsg(Message::UIMessageType::UI_Guide_ShowAutoManual, engine::Variant(false), 0);
}

void PlayerControlMgr::ChangePlayer(int32_t uid) {
  if (auto unit = Battle::MapManager::Instance()->GetUnit(uid)) ChangePlayer(unit, false);
}

void PlayerControlMgr::ChangeNextPlayer() {
  auto heroes = Battle::MapManager::Instance()->GetMapEntity(TeamType::LM, TargetTag::Hero, true);
  if (!heroes || heroes->empty()) {
    ClientLogger::Info("==> ChangeNextPlayer !!! 只有一个英雄了，不能切换!!");
    return;
  }
  const auto& list = *heroes;
  if (list.size() == 1) {
    ChangePlayer(list[0], false);
    return;
  }
  if (!mPlayer) return;
  // The search starts one past the controlled hero, or at 0 when it is not in the list. With three
  // heroes and the last one controlled, start is 3 and 3 % 3 wraps to 0.
  size_t start = 0;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == mPlayer) start = i + 1;
  size_t next = start % list.size();
  // For living, dead, living with index 0 controlled, the walk tries 1, then takes 2. If nobody
  // lives, next stays at the starting candidate, which ChangePlayer then refuses as dead.
  for (size_t k = 0; k < list.size(); ++k) {
    const size_t i = (start + k) % list.size();
    if (list[i] && list[i]->isLive()) {
      next = i;
      break;
    }
  }
  ClientLogger::Info("==> ChangeNextPlayer !!! next_player_index = " + std::to_string(next));
  ChangePlayer(list[next], false);
}

void PlayerControlMgr::SetSelectedTarget(const engine::Ref<Entity>& target, bool isManual) {
  // Sent before the checks, so a null, dead or repeated target is announced as well while the
  // selection stays.
  Message::BattleMessageManager::SendMsg(Message::BattleMessageType::Battle_Action_SetTarget,
                                         target ? engine::Variant(target->unique_id) : engine::Variant());
  if ((!isManual && target == SelectedTarget) || !target || !target->isLive()) return;
  // Selecting the same target again by hand skips the unmarking and only renews its mark.
  if (SelectedTarget && SelectedTarget != target) SelectedTarget->MarkAsTarget(false);
  target->MarkAsTarget(true);
  SelectedTarget = target;
}

}  // namespace OmbrelClient::Character
