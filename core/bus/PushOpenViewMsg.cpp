/*
 * Awake sends one message through UIMessageManager, with an empty parameter and zero delay.
 */
#include "core/bus/PushOpenViewMsg.h"

#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"

void PushOpenViewMsg::Awake() {
  using namespace OmbrelClient::Message;
  UIMessageManager::SendMsg(UIMessageType::UI_SwitchInitView_Show, engine::Variant(), 0.0f);
}
