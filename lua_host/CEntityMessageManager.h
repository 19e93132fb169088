#pragma once
// CEntityMessageManager: Lua's bridge to the unit messages of the numbered
// bus (subscriptions as BusBridge says). Unlike the other bridges its
// subscriptions survive a reload of the Lua scripts: only Lua removes them.
// Main thread, from Lua.
#include "core/bus/EntityMessageManager.h"
#include "lua_host/BusBridge.h"

namespace OmbrelScript {

class CEntityMessageManager
    : public BusBridge<CEntityMessageManager, &OmbrelClient::Message::EntityMessageManager::AddListener,
                       &OmbrelClient::Message::EntityMessageManager::RemoveListener> {
 public:
  // Queued with the unit id; delivered by the next bus pass.
  static void SendMsg(int32_t code, int32_t unique_id, const engine::Variant& param) {
    OmbrelClient::Message::EntityMessageManager::SendMsg(code, unique_id, param);
  }
};

}  // namespace OmbrelScript
