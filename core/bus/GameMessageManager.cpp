/*
 * Forwards to MobaMessageManager without changing the number: a send first builds the message with
 * GetMessage, then hands it to DispatchMsg, and by-value arguments are moved on.
 */
#include "core/bus/GameMessageManager.h"

#include "core/bus/MobaMessageManager.h"

namespace OmbrelClient::Message {

void GameMessageManager::AddListener(int32_t code, MobaMessageFunc func) {
  MobaMessageManager::RegistMessage(code, std::move(func));
}

void GameMessageManager::RemoveListener(int32_t code, const MobaMessageFunc& func) {
  MobaMessageManager::UnRegistMessage(code, func);
}

void GameMessageManager::SendMsg(int32_t code, engine::Variant param) {
  MobaMessageManager::DispatchMsg(MobaMessageManager::GetMessage(code, std::move(param)));
}

}  // namespace OmbrelClient::Message
