#include "scene_control/PlayerControlMgr.h"

#include "units/Entity.h"

namespace OmbrelClient::Character {

bool PlayerControlMgr::isPlayerDeath() const { return !mPlayer || !mPlayer->isLive(); }

}  // namespace OmbrelClient::Character
