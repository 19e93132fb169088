/*
 * On waking, sends UI_SwitchInitView_Show with an empty parameter and no delay.
 */
#include "core/PushOpenViewMsg.h"

#include "core/UIMessageManager.h"
#include "core/UIMessageType.h"

void PushOpenViewMsg::Awake() {
  using namespace OmbrelClient::Message;
  UIMessageManager::SendMsg(UIMessageType::UI_SwitchInitView_Show, engine::Variant(), 0.0f);
}
