#pragma once
// Facade of the numbered bus for unit messages; no state of its own.
#include <cstdint>
#include <memory>

#include "core/bus/DamageParam.h"
#include "core/bus/FontParam.h"
#include "core/bus/MobaMessage.h"
#include "core/context/Singleton.h"

namespace OmbrelClient::Message {

class EntityMessageManager : public Singleton<EntityMessageManager> {
 public:
  void SingletonCreate() override {}
  void SingletonDestroy() override {}

  // A Client handler under the number as given.
  static void AddListener(int32_t code, MobaMessageFunc func);
  static void RemoveListener(int32_t code, const MobaMessageFunc& func);
  // Queues a Client message with delay 0 about the unit unique_id.
  static void SendMsg(int32_t code, int32_t unique_id, engine::Variant param);
  static int32_t EntityMsg_to_ClientMsg(int32_t code) { return code; }

  static int32_t CallbackCount(int32_t msgType);
  static std::shared_ptr<DamageParam> GetDamageParam(engine::Ref<Character::Entity> attacker, float damage);
  static std::shared_ptr<FontParam> GetFontParam(int32_t type, float damage);
};

}  // namespace OmbrelClient::Message
