#include "scene_control/PlayerControlMgr.h"

#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

bool PlayerControlMgr::isPlayerDeath() const { return !mPlayer || !mPlayer->isLive(); }

void PlayerControlMgr::ChangePlayer(const engine::Ref<Entity>& unit, bool /*moveCameraAtOnce*/) {
  if (!unit || !unit->isLive() || unit == mPlayer) return;
  mPlayer = unit;
  unit->combat_positioning = HeroCombatType::Center;
  Message::EntityMessageManager::SendMsg(Message::EntityMessageType::Entity_Host_Changed, unit->unique_id, {});
}

}  // namespace OmbrelClient::Character
