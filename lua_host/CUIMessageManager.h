#pragma once
// CUIMessageManager: Lua's bridge to the user-interface messages of the
// numbered bus (subscriptions as BusBridge says). Main thread, from Lua.
#include "core/bus/UIMessageManager.h"
#include "lua_host/BusBridge.h"

namespace OmbrelScript {

class CUIMessageManager
    : public BusBridge<CUIMessageManager, &OmbrelClient::Message::UIMessageManager::AddListener,
                       &OmbrelClient::Message::UIMessageManager::RemoveListener> {
 public:
  // Queued; delivered by the next bus pass, or once time seconds of game time passed.
  static void SendMsg(int32_t code, const engine::Variant& param) {
    OmbrelClient::Message::UIMessageManager::SendMsg(code, param, 0.0f);
  }
  static void SendMsg(int32_t code, const engine::Variant& param, float time) {
    OmbrelClient::Message::UIMessageManager::SendMsg(code, param, time);
  }
};

}  // namespace OmbrelScript
