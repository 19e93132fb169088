/*
 * Opens and closes the Lua views of a tutorial battle by name, in list order.
 */
#include "battle/GuideSpawner.h"

#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "lua_host/ErrorMessages.h"

namespace OmbrelClient::Battle {

void GuideSpawner::OpenViews() {
  for (const char* view : {"HeroView", "SkillView"}) Framework::CViewHelper::OpenLuaView(view);
  Message::BattleMessageManager::SendMsg(Message::BattleMessageType::Battle_GameStartUI, {});
}

void GuideSpawner::CloseViews() {
  // BattleEffectView is closed as well, although OpenViews does not open it.
  for (const char* view : {"HeroView", "SkillView", "BattleEffectView"}) Framework::CViewHelper::CloseLuaView(view);
}

}  // namespace OmbrelClient::Battle
