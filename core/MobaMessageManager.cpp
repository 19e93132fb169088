/*
 * Keeps handlers by message kind and number, and runs them for a message either at once or on a
 * later update. RegistMessage fills the table and DispatchMsg appends to a queue; Update drains
 * the queue through ExecuteMsg, which delivers one message without touching the queue. All of them
 * share one Bus that nothing here locks, so calls must not overlap across threads. Awake creates
 * the related managers and OnDestroy takes them down in reverse order before emptying the bus.
 */
#include "core/MobaMessageManager.h"

#include <deque>
#include <unordered_map>
#include <vector>

#include "config_data/Model_configData.h"
#include "core/BattleMessageManager.h"
#include "core/GameMessageManager.h"
#include "engine/base/Exceptions.h"

namespace OmbrelClient::Message {

namespace {

// A handler entry is immutable once made: adding or removing makes a new
// list, so a delivery keeps the set it started with at no copying cost.
using HandlerList = std::shared_ptr<const std::vector<MobaMessageFunc>>;

struct Bus {
  std::unordered_map<int32_t, std::unordered_map<int32_t, HandlerList>> handlers;  // kind -> number -> entry
  std::deque<std::shared_ptr<MobaMessage>> queue;
};

Bus& TheBus() {
  // Never deleted, so code that runs during static destruction can still reach the bus.
  static auto* bus = new Bus();  // one bus per process, from its first use
  return *bus;
}

int32_t Kind(MobaMessageType t) { return static_cast<int32_t>(t); }

}  // namespace

// Appends without looking for duplicates: a function registered twice is called twice for each
// message, in registration order.
void MobaMessageManager::RegistMessage(MobaMessageType msgType, int32_t msgID, MobaMessageFunc msgFunc) {
  // Indexing creates both map levels on first use and leaves a null list, which is why the entry
  // is tested before it is copied.
  HandlerList& entry = TheBus().handlers[Kind(msgType)][msgID];
  auto next = entry ? std::make_shared<std::vector<MobaMessageFunc>>(*entry)
                    : std::make_shared<std::vector<MobaMessageFunc>>();
  next->push_back(std::move(msgFunc));
  entry = std::move(next);
}

void MobaMessageManager::RegistMessage(int32_t msgID, MobaMessageFunc msgFunc) {
  RegistMessage(MobaMessageType::Client, msgID, std::move(msgFunc));
}

void MobaMessageManager::RegistWebMessage(int32_t msgID, MobaMessageFunc msgFunc) {
  RegistMessage(MobaMessageType::WebCode, msgID, std::move(msgFunc));
}

// An unknown kind, number or function is ignored, and find keeps the lookup from adding empty
// entries. Removing the last handler leaves an empty list under the number, which delivery and
// CallbackCount both accept.
void MobaMessageManager::UnRegistMessage(MobaMessageType msgType, int32_t msgID, const MobaMessageFunc& msgFunc) {
  auto& handlers = TheBus().handlers;
  auto kind = handlers.find(Kind(msgType));
  if (kind == handlers.end()) return;
  auto number = kind->second.find(msgID);
  if (number == kind->second.end() || !number->second) return;
  const auto& list = *number->second;
  // Searches from the back, so one call drops only the newest equal registration: [A, B, A]
  // without A becomes [A, B].
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i] == msgFunc) {
      auto next = std::make_shared<std::vector<MobaMessageFunc>>(list);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      // This may free the vector that list refers to, so list must not be used after this line.
      number->second = std::move(next);
      return;
    }
  }
}

void MobaMessageManager::UnRegistMessage(int32_t msgID, const MobaMessageFunc& msgFunc) {
  UnRegistMessage(MobaMessageType::Client, msgID, msgFunc);
}

void MobaMessageManager::UnRegistWebMessage(int32_t msgID, const MobaMessageFunc& msgFunc) {
  UnRegistMessage(MobaMessageType::WebCode, msgID, msgFunc);
}

std::shared_ptr<MobaMessage> MobaMessageManager::GetMessage(MobaMessageType msgType, int32_t msgID,
                                                            engine::Variant msgParam, float msgDelayTime,
                                                            int32_t unit_id, bool isfinal) {
  return std::make_shared<MobaMessage>(msgType, msgID, std::move(msgParam), msgDelayTime, unit_id, isfinal);
}

std::shared_ptr<MobaMessage> MobaMessageManager::GetMessage(int32_t msgID, engine::Variant msgParam) {
  return GetMessage(MobaMessageType::Client, msgID, std::move(msgParam), 0.0f, 0, false);
}

std::shared_ptr<MobaMessage> MobaMessageManager::GetMessage(int32_t msgID, engine::Variant msgParam,
                                                            int32_t unit_id) {
  return GetMessage(MobaMessageType::Client, msgID, std::move(msgParam), 0.0f, unit_id, false);
}

std::shared_ptr<MobaMessage> MobaMessageManager::GetMessage(int32_t msgID, engine::Variant msgParam,
                                                            float delayTime) {
  return GetMessage(MobaMessageType::Client, msgID, std::move(msgParam), delayTime, 0, false);
}

std::shared_ptr<MobaMessage> MobaMessageManager::GetWebMessage(int32_t msgID, engine::Variant msgParam,
                                                               bool isfinal) {
  return GetMessage(MobaMessageType::WebCode, msgID, std::move(msgParam), 0.0f, 0, isfinal);
}

// Refusing null here lets DeliveryPass dereference queued messages without a check.
void MobaMessageManager::DispatchMsg(std::shared_ptr<MobaMessage> msg) {
  if (!msg) throw engine::NullReferenceException("MobaMessageManager.DispatchMsg: the message is null");
  TheBus().queue.push_back(std::move(msg));
}

// Runs the handlers before returning and does not ask IsDelayExec, so a message passed in directly
// is delivered whatever its delay. An exception from a handler skips the remaining ones.
void MobaMessageManager::ExecuteMsg(const std::shared_ptr<MobaMessage>& msg) {
  if (!msg) throw engine::NullReferenceException("MobaMessageManager.ExecuteMsg: the message is null");
  auto& handlers = TheBus().handlers;
  auto kind = handlers.find(msg->mType);
  if (kind == handlers.end()) return;
  auto number = kind->second.find(msg->mID);
  if (number == kind->second.end()) return;
  // Hold the entry as it is now: handlers that register or unregister during
  // this delivery change the table, not the set being called.
  const HandlerList entry = number->second;
  if (!entry) return;
  for (const auto& handler : *entry) handler(msg);
}

// Counts the Client kind only; WebCode handlers under the same number are not included, and
// repeated registrations count separately.
int32_t MobaMessageManager::CallbackCount(int32_t msgID) {
  auto& handlers = TheBus().handlers;
  auto kind = handlers.find(Kind(MobaMessageType::Client));
  if (kind == handlers.end()) return 0;
  auto number = kind->second.find(msgID);
  if (number == kind->second.end() || !number->second) return 0;
  return static_cast<int32_t>(number->second->size());
}

int32_t MobaMessageManager::QueuedCount() { return static_cast<int32_t>(TheBus().queue.size()); }

void MobaMessageManager::DeliveryPass() {
  auto& queue = TheBus().queue;
  // Only the messages present now are examined; what handlers queue waits for
  // the next pass. A message is taken off the queue before it is delivered, so
  // a failing handler loses only that message.
  const size_t n = queue.size();
  // The empty test matters when a handler shrinks the queue during the pass, as OnDestroy does by
  // clearing it.
  for (size_t i = 0; i < n && !queue.empty(); ++i) {
    std::shared_ptr<MobaMessage> msg = std::move(queue.front());
    queue.pop_front();
    // A message still delayed goes to the back, beyond the n examined now, so it is asked once per
    // pass. With [A, B], where A is delayed and B's handler queues C, the pass leaves [A, C].
    if (msg->IsDelayExec()) {
      queue.push_back(std::move(msg));
      continue;
    }
    ExecuteMsg(msg);
  }
}

void MobaMessageManager::Awake() {
  Model_configData::Instance()->SingletonCreate();
  // WebMessageManager is created here, before these two.
  BattleMessageManager::Instance()->SingletonCreate();
  GameMessageManager::Instance()->SingletonCreate();
}

void MobaMessageManager::Update() { DeliveryPass(); }

void MobaMessageManager::OnDestroy() {
  GameMessageManager::Instance()->SingletonDestroy();
  BattleMessageManager::Instance()->SingletonDestroy();
  // WebMessageManager is destroyed here, before Model_configData.
  Model_configData::Instance()->SingletonDestroy();
  // Cleared after the managers are destroyed, so that whatever they queue or register on the way
  // down is dropped too. The Bus itself stays usable.
  auto& bus = TheBus();
  bus.handlers.clear();
  bus.queue.clear();
}

}  // namespace OmbrelClient::Message
