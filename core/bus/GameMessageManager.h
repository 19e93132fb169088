#pragma once
// Facade of the numbered bus for game messages; no state of its own.
#include <cstdint>
#include <memory>

#include "core/bus/MobaMessage.h"
#include "core/context/Singleton.h"

namespace OmbrelClient::Message {

class GameMessageManager : public Singleton<GameMessageManager> {
 public:
  void SingletonCreate() override {}
  void SingletonDestroy() override {}

  // A Client handler under the number as given.
  static void AddListener(int32_t code, MobaMessageFunc func);
  static void RemoveListener(int32_t code, const MobaMessageFunc& func);
  // Queues a Client message with delay 0 and unit id 0.
  static void SendMsg(int32_t code, engine::Variant param);
  static int32_t GameMsg_to_ClientMsg(int32_t code) { return code; }
};

}  // namespace OmbrelClient::Message
