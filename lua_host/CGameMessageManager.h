#pragma once
// CGameMessageManager: Lua's bridge to the game messages of the numbered bus
// (subscriptions as BusBridge says). Main thread, from Lua.
#include "core/bus/GameMessageManager.h"
#include "lua_host/BusBridge.h"

namespace OmbrelScript {

class CGameMessageManager
    : public BusBridge<CGameMessageManager, &OmbrelClient::Message::GameMessageManager::AddListener,
                       &OmbrelClient::Message::GameMessageManager::RemoveListener> {
 public:
  // Queued; delivered by the next bus pass.
  static void SendMsg(int32_t code, const engine::Variant& param) {
    OmbrelClient::Message::GameMessageManager::SendMsg(code, param);
  }
};

}  // namespace OmbrelScript
