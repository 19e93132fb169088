#pragma once
// WebMessageManager: the relay of decoded server replies to the code that
// waits for them. The game socket's Lua side sends each reply twice through
// SendMsg: once with its data for the model listeners (bus number code + 5000),
// once with its difference data for the view listeners (code + 10000). Each
// send is delivered at once, inside the call: first the pre-handlers of the
// code, then the listeners of the one number the message chose. A code is
// relayed only after RegistMessage installed the relay under it (or under
// code - 1000); other replies reach nobody and are dropped without a word.
// Main thread only. A failure of a pre-handler or a listener ends the relay of
// that message and reaches the caller of SendMsg.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/bus/MobaMessage.h"
#include "core/context/Singleton.h"

namespace OmbrelClient::Message {

class WebMessageManager : public Singleton<WebMessageManager> {
 public:
  void SingletonCreate() override {}
  void SingletonDestroy() override {}

  // Server code -> pre-handlers in order, each at most once. Lives for the
  // process; an emptied list stays.
  using PreHandlerMap = std::map<int32_t, std::vector<MobaMessageFunc>>;
  static PreHandlerMap& dicWebMessagePreHandler();

  // Installs the relay as a WebCode handler of code and of code + 1000; a
  // second call installs it again, so each reply is relayed twice.
  static void RegistMessage(int32_t code);
  // A WebCode message of number code with param (the reply), delay 0 and
  // notifyView = isfinal, delivered at once.
  static void SendMsg(int32_t code, engine::Variant param, bool isfinal);

  // Nothing for an empty handler; a handler already in the list is not added again.
  static void AddListener_preHandler(int32_t code, MobaMessageFunc func);
  // Takes out the first equal handler; nothing when there is none.
  static void RemoveListener_preHandler(int32_t code, const MobaMessageFunc& func);
  // Client handlers of code + 5000 (model) and code + 10000 (view).
  static void AddListener_model(int32_t code, MobaMessageFunc func);
  static void RemoveListener_model(int32_t code, const MobaMessageFunc& func);
  static void AddListener_view(int32_t code, MobaMessageFunc func);
  static void RemoveListener_view(int32_t code, const MobaMessageFunc& func);

  static constexpr int32_t Master_to_NotifyModel(int32_t code) { return code + 5000; }
  static constexpr int32_t Master_to_NotifyView(int32_t code) { return code + 10000; }
  static constexpr int32_t NotifyModel_to_Master(int32_t code) { return code - 5000; }
  static constexpr int32_t NotifyView_to_Master(int32_t code) { return code - 10000; }
  // WebCode with the server code for the listener bands 5000..7999 and
  // 10000..12999 (server codes 0..2999, which include the code + 1000 numbers
  // of the relay); Client with 0 otherwise.
  static MobaMessageType ClientMsg_to_RawCode(int32_t code, int32_t& webCode);

  // The relay handler: pre-handlers of the message's number, then the model
  // or the view listeners with the message's parameter. Nothing for no message.
  static void OnGetMsg(const std::shared_ptr<MobaMessage>& msg);
  // The pre-handlers of code in list order, with the web message.
  static void PreHandler(int32_t code, const std::shared_ptr<MobaMessage>& msg);

};

}  // namespace OmbrelClient::Message
