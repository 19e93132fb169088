#include "scene_control/PlayerControlMgr.h"

#include "battle/BattleInfo.h"
#include "battle/BattleManager.h"
#include "battle/GameManager.h"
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
  const bool wasPlayer = unit->isPlayer();
  if (mPlayer) mPlayer->SetPlayer(false);
  mPlayer = unit;
  unit->SetPlayer(true);
  // The main-player mark lives on the unit's render driver, which units do not
  // carry yet; the call would do nothing without one.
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
  Message::BattleMessageManager::SendMsg(gm && gm->m_GameAuto() ? Message::BattleMessageType::Battle_Action_AUTO
                                                                 : Message::BattleMessageType::Battle_Action_AUTO_Close,
                                         {});
  Message::UIMessageManager::SendMsg(Message::UIMessageType::UI_Guide_ShowAutoManual, engine::Variant(false), 0);
}

}  // namespace OmbrelClient::Character
