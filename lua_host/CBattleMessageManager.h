#pragma once
// CBattleMessageManager: Lua's bridge to the battle messages of the numbered
// bus (subscriptions as BusBridge says). Main thread, from Lua.
#include "core/bus/BattleMessageManager.h"
#include "lua_host/BusBridge.h"

namespace OmbrelScript {

class CBattleMessageManager
    : public BusBridge<CBattleMessageManager, &OmbrelClient::Message::BattleMessageManager::AddListener,
                       &OmbrelClient::Message::BattleMessageManager::RemoveListener> {
 public:
  // Queued; delivered by the next bus pass.
  static void SendMsg(int32_t code, const engine::Variant& param) {
    OmbrelClient::Message::BattleMessageManager::SendMsg(code, param);
  }
};

}  // namespace OmbrelScript
