#pragma once
// The numbered bus: handlers by kind and number, and one queue per client
// that the component delivers once per frame. Senders never call receivers.
// Main thread only. Adding or removing a handler costs the same however many
// the number holds; a delivery calls the handlers registered when it began.
#include <cstdint>
#include <memory>

#include "core/bus/MobaMessage.h"
#include "core/facade/Manager.h"

namespace OmbrelClient::Message {

class MobaMessageManager : public OmbrelClient::Framework::Manager {
 public:
  // Adds a handler; duplicates are kept and called once per registration.
  static void RegistMessage(MobaMessageType msgType, int32_t msgID, MobaMessageFunc msgFunc);
  static void RegistMessage(int32_t msgID, MobaMessageFunc msgFunc);
  static void RegistWebMessage(int32_t msgID, MobaMessageFunc msgFunc);
  // Removes the last occurrence of the handler; an entry left empty stays.
  static void UnRegistMessage(MobaMessageType msgType, int32_t msgID, const MobaMessageFunc& msgFunc);
  static void UnRegistMessage(int32_t msgID, const MobaMessageFunc& msgFunc);
  static void UnRegistWebMessage(int32_t msgID, const MobaMessageFunc& msgFunc);

  static std::shared_ptr<MobaMessage> GetMessage(MobaMessageType msgType, int32_t msgID, engine::Variant msgParam,
                                                 float msgDelayTime, int32_t unit_id, bool isfinal);
  static std::shared_ptr<MobaMessage> GetMessage(int32_t msgID, engine::Variant msgParam);
  static std::shared_ptr<MobaMessage> GetMessage(int32_t msgID, engine::Variant msgParam, int32_t unit_id);
  static std::shared_ptr<MobaMessage> GetMessage(int32_t msgID, engine::Variant msgParam, float delayTime);
  static std::shared_ptr<MobaMessage> GetWebMessage(int32_t msgID, engine::Variant msgParam, bool isfinal);

  // Queues the message for a later pass. A null message throws NullReferenceException.
  static void DispatchMsg(std::shared_ptr<MobaMessage> msg);
  // Delivers the message now, bypassing the queue. The handlers are those
  // registered when the delivery starts; a failing handler ends the delivery.
  static void ExecuteMsg(const std::shared_ptr<MobaMessage>& msg);
  // Callables in the Client entry of the number; 0 when there is none.
  static int32_t CallbackCount(int32_t msgID);
  // Messages waiting in the queue.
  static int32_t QueuedCount();

  // Wake: sets up the bus facades. Per frame: the delivery pass. Destroy:
  // tears the facades down and empties every subscription and the queue.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void DeliveryPass();
};

}  // namespace OmbrelClient::Message
