/*
 * Holds a scene object and a message name, and tests both at each send, before the object is used.
 */
#include "core/bus/MessageReceiver.h"

#include "engine/scene/GameObject.h"

MessageReceiver::MessageReceiver(engine::Ref<engine::GameObject> receiver, std::string func)
    : _func(std::move(func)), _receiver(std::move(receiver)) {}

void MessageReceiver::send() {
  if (!_receiver || _func.empty()) return;
  _receiver->SendMessage(_func, engine::SendMessageOptions::DontRequireReceiver);
}
