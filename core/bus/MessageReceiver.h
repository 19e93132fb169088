#pragma once
// A named message bound to a scene object, sent on demand.
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class GameObject;
}

class MessageReceiver {
 public:
  MessageReceiver(engine::Ref<engine::GameObject> receiver, std::string func);

  // Sends `_func` to every component of `_receiver` that answers it, no
  // receiver required; nothing when the object is gone or the name is empty.
  void send();

  std::string _func;
  engine::Ref<engine::GameObject> _receiver;
};
