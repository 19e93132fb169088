/*
 * Forwards listener changes and sends to MobaMessageManager, keeping no state of its own; the code
 * is passed on without a range check.
 */
#include "core/bus/UIMessageManager.h"

#include "core/bus/MobaMessageManager.h"

namespace OmbrelClient::Message {

void UIMessageManager::AddListener(int32_t code, MobaMessageFunc func) {
  MobaMessageManager::RegistMessage(code, std::move(func));
}

void UIMessageManager::RemoveListener(int32_t code, const MobaMessageFunc& func) {
  MobaMessageManager::UnRegistMessage(code, func);
}

// Goes through DispatchMsg, which receives the delay inside the message, while WebMessageManager
// uses ExecuteMsg to deliver inside the call.
void UIMessageManager::SendMsg(int32_t code, engine::Variant param, float delayTime) {
  MobaMessageManager::DispatchMsg(MobaMessageManager::GetMessage(code, std::move(param), delayTime));
}

}  // namespace OmbrelClient::Message
