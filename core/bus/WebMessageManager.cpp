/*
 * Carries a web message through two stages: pre-handlers registered by server code, then bus
 * listeners registered under a shifted number. SendMsg executes a WebCode message, the bus calls
 * OnGetMsg, and that executes a second, Client message with the same parameter. The pre-handler
 * lists belong to the client context, while the relay and the listeners are registered with
 * MobaMessageManager, so rebuilding the bus loses those but not the lists.
 */
#include "core/bus/WebMessageManager.h"

#include <algorithm>

#include "core/bus/MobaMessageManager.h"
#include "core/context/ClientContext.h"

namespace OmbrelClient::Message {

namespace {

MobaMessageFunc RelayHandler() { return MobaMessageFunc::bind<&WebMessageManager::OnGetMsg>(); }

}  // namespace

namespace {
struct PreHandlers : ClientContext::Part {
  WebMessageManager::PreHandlerMap map;
};
}  // namespace

// Returned by reference, so callers edit the live map of the current client.
WebMessageManager::PreHandlerMap& WebMessageManager::dicWebMessagePreHandler() {
  return ClientContext::Of<PreHandlers>().map;  // one per client
}

void WebMessageManager::RegistMessage(int32_t code) {
  MobaMessageManager::RegistWebMessage(code, RelayHandler());
  // Example: RegistMessage(7) also relays reply 1007, whose listeners sit at 6007 and 11007.
  MobaMessageManager::RegistWebMessage(code + 1000, RelayHandler());
}

void WebMessageManager::SendMsg(int32_t code, engine::Variant param, bool isfinal) {
  MobaMessageManager::ExecuteMsg(MobaMessageManager::GetWebMessage(code, std::move(param), isfinal));
}

void WebMessageManager::AddListener_preHandler(int32_t code, MobaMessageFunc func) {
  if (!func) return;
  // Indexing creates the list for a new code; the removal below uses find instead, so it never
  // adds an empty one.
  auto& list = dicWebMessagePreHandler()[code];
  if (std::find(list.begin(), list.end(), func) == list.end()) list.push_back(std::move(func));
}

void WebMessageManager::RemoveListener_preHandler(int32_t code, const MobaMessageFunc& func) {
  if (!func) return;
  auto& map = dicWebMessagePreHandler();
  auto found = map.find(code);
  if (found == map.end()) return;
  auto& list = found->second;
  auto it = std::find(list.begin(), list.end(), func);
  if (it != list.end()) list.erase(it);
}

void WebMessageManager::AddListener_model(int32_t code, MobaMessageFunc func) {
  MobaMessageManager::RegistMessage(Master_to_NotifyModel(code), std::move(func));
}

void WebMessageManager::RemoveListener_model(int32_t code, const MobaMessageFunc& func) {
  MobaMessageManager::UnRegistMessage(Master_to_NotifyModel(code), func);
}

void WebMessageManager::AddListener_view(int32_t code, MobaMessageFunc func) {
  MobaMessageManager::RegistMessage(Master_to_NotifyView(code), std::move(func));
}

void WebMessageManager::RemoveListener_view(int32_t code, const MobaMessageFunc& func) {
  MobaMessageManager::UnRegistMessage(Master_to_NotifyView(code), func);
}

// Undoes both shifts: 7500 gives 2500, and 12999 gives 2999. Numbers 8000 to 9999 lie between the
// bands and count as Client. Judge by the returned type, since webCode is 0 both for number 5000
// and for a Client number.
MobaMessageType WebMessageManager::ClientMsg_to_RawCode(int32_t code, int32_t& webCode) {
  webCode = 0;
  if (code >= 5000 && code <= 7999) {
    webCode = code - 5000;
    return MobaMessageType::WebCode;
  }
  if (code >= 10000 && code <= 12999) {
    webCode = code - 10000;
    return MobaMessageType::WebCode;
  }
  return MobaMessageType::Client;
}

void WebMessageManager::OnGetMsg(const std::shared_ptr<MobaMessage>& msg) {
  if (!msg) return;
  const int32_t code = msg->ID();
  // Runs for both sends of a reply, so a pre-handler that should act once must look at notifyView.
  PreHandler(code, msg);
  const int32_t number = msg->notifyView ? Master_to_NotifyView(code) : Master_to_NotifyModel(code);
  // The new message is of type Client, so it goes to the listeners and not back into the relay.
  MobaMessageManager::ExecuteMsg(
      MobaMessageManager::GetMessage(MobaMessageType::Client, number, msg->Param(), 0.0f, 0, false));
}

void WebMessageManager::PreHandler(int32_t code, const std::shared_ptr<MobaMessage>& msg) {
  auto& map = dicWebMessagePreHandler();
  auto found = map.find(code);
  if (found == map.end()) return;
  // A pre-handler may change the list; the pass runs over the list as it was.
  const std::vector<MobaMessageFunc> handlers = found->second;
  // A handler removed during the pass still gets this message; one added waits for the next.
  for (const MobaMessageFunc& handler : handlers) handler(msg);
}


}  // namespace OmbrelClient::Message
