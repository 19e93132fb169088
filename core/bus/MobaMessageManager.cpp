#include "core/bus/MobaMessageManager.h"

#include <deque>
#include <unordered_map>
#include <vector>

#include "config_data/Model_configData.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/GameMessageManager.h"
#include "core/bus/WebMessageManager.h"
#include "core/context/ClientContext.h"
#include "engine/base/Exceptions.h"
#include "engine/runtime/Time.h"

namespace OmbrelClient::Message {

namespace {

constexpr uint32_t kNone = UINT32_MAX;

// A handler's identity: equal delegates (same target and method, or both
// empty) have equal keys.
struct HandlerKey {
  const void* target;
  const void* method;
  bool empty;
  bool operator==(const HandlerKey&) const = default;
};

// The target's address plus an offset per method: handlers made one after
// another land in neighbouring buckets, as with the standard pointer hash.
struct HandlerKeyHash {
  size_t operator()(const HandlerKey& k) const {
    const size_t a = std::hash<const void*>()(k.target);
    const size_t b = std::hash<const void*>()(k.method);
    return a + b * 0x9e3779b97f4a7c15ULL + static_cast<size_t>(k.empty);
  }
};

HandlerKey KeyOf(const MobaMessageFunc& f) { return {f.target(), f.method(), !f}; }

// One registration. A removed handler stays in its place, marked with the
// delivery count at its removal, until no delivery of the entry runs: the
// deliveries that had started by then still call it.
struct Slot {
  MobaMessageFunc func;
  uint64_t removedAt = 0;  // 0: registered
  uint32_t prevEqual;      // the registered slot of an equal handler before this one, or kNone
};

// The handlers of one number in registration order. Adding appends; removal
// finds the last equal registration through `last` (each identity's last
// registered slot, chained to the earlier ones), so both cost the same at any
// size. Removed slots are dropped once they outnumber the registered ones.
struct Entry {
  std::deque<Slot> slots;  // stable addresses: a handler may add while it is called
  std::unordered_map<HandlerKey, uint32_t, HandlerKeyHash> last;
  size_t registered = 0;
  int delivering = 0;  // deliveries of this entry in progress
};

using EntryPtr = std::shared_ptr<Entry>;

struct Bus : ClientContext::Part {
  // (kind, number) -> entry; an entry stays once made, also when emptied.
  std::unordered_map<uint64_t, EntryPtr> handlers;
  std::deque<std::shared_ptr<MobaMessage>> queue;
  // Deliveries started so far (from 1, so that a removal before any delivery
  // is stamped 1 and every later delivery, numbered 2 and up, skips it).
  uint64_t deliveries = 1;
};

Bus& TheBus() { return ClientContext::Of<Bus>(); }  // one bus per client

uint64_t KeyOf(int32_t kind, int32_t number) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(kind)) << 32) | static_cast<uint32_t>(number);
}

Entry* Find(int32_t kind, int32_t number) {
  auto& handlers = TheBus().handlers;
  auto it = handlers.find(KeyOf(kind, number));
  return it == handlers.end() ? nullptr : it->second.get();
}

// Drops the removed slots once no delivery can still call them: all of them
// when they outnumber the registered ones (rebuilding the index), else those
// at the end.
void Tidy(Entry& e) {
  if (e.delivering > 0) return;
  const size_t removed = e.slots.size() - e.registered;
  if (removed > e.registered && removed >= 16) {
    std::deque<Slot> kept;
    e.last.clear();
    for (Slot& s : e.slots) {
      if (s.removedAt) continue;
      const auto index = static_cast<uint32_t>(kept.size());
      auto [it, fresh] = e.last.try_emplace(KeyOf(s.func), index);
      s.prevEqual = fresh ? kNone : it->second;
      it->second = index;
      kept.push_back(std::move(s));
    }
    e.slots = std::move(kept);
    return;
  }
  while (!e.slots.empty() && e.slots.back().removedAt) e.slots.pop_back();
}

// Counts an entry's delivery for as long as it runs, also when a handler throws.
class Delivering {
 public:
  explicit Delivering(Entry& e) : e_(e) { ++e_.delivering; }
  ~Delivering() { --e_.delivering; }
  Delivering(const Delivering&) = delete;
  Delivering& operator=(const Delivering&) = delete;

 private:
  Entry& e_;
};

int32_t Kind(MobaMessageType t) { return static_cast<int32_t>(t); }

}  // namespace

void MobaMessageManager::RegistMessage(MobaMessageType msgType, int32_t msgID, MobaMessageFunc msgFunc) {
  EntryPtr& slot = TheBus().handlers[KeyOf(Kind(msgType), msgID)];
  if (!slot) slot = std::make_shared<Entry>();
  Entry& e = *slot;
  Tidy(e);
  const auto index = static_cast<uint32_t>(e.slots.size());
  auto [it, fresh] = e.last.try_emplace(KeyOf(msgFunc), index);
  const uint32_t prev = fresh ? kNone : it->second;
  it->second = index;
  e.slots.push_back(Slot{std::move(msgFunc), 0, prev});
  ++e.registered;
}

void MobaMessageManager::RegistMessage(int32_t msgID, MobaMessageFunc msgFunc) {
  RegistMessage(MobaMessageType::Client, msgID, std::move(msgFunc));
}

void MobaMessageManager::RegistWebMessage(int32_t msgID, MobaMessageFunc msgFunc) {
  RegistMessage(MobaMessageType::WebCode, msgID, std::move(msgFunc));
}

void MobaMessageManager::UnRegistMessage(MobaMessageType msgType, int32_t msgID, const MobaMessageFunc& msgFunc) {
  Entry* e = Find(Kind(msgType), msgID);
  if (!e) return;
  auto it = e->last.find(KeyOf(msgFunc));
  if (it == e->last.end()) return;
  Slot& removed = e->slots[it->second];
  removed.removedAt = TheBus().deliveries;
  if (removed.prevEqual == kNone)
    e->last.erase(it);
  else
    it->second = removed.prevEqual;
  --e->registered;
  Tidy(*e);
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

void MobaMessageManager::DispatchMsg(std::shared_ptr<MobaMessage> msg) {
  if (!msg) throw engine::NullReferenceException("MobaMessageManager.DispatchMsg: the message is null");
  TheBus().queue.push_back(std::move(msg));
}

void MobaMessageManager::ExecuteMsg(const std::shared_ptr<MobaMessage>& msg) {
  if (!msg) throw engine::NullReferenceException("MobaMessageManager.ExecuteMsg: the message is null");
  Bus& bus = TheBus();
  auto found = bus.handlers.find(KeyOf(msg->mType, msg->mID));
  if (found == bus.handlers.end() || found->second->registered == 0) return;
  // Held for the delivery: emptying the bus from a handler leaves the entry alive.
  const EntryPtr entry = found->second;
  // The set is fixed now: handlers added during the delivery lie past `count`,
  // handlers removed during it carry a stamp of at least `delivery`.
  const size_t count = entry->slots.size();
  const uint64_t delivery = ++bus.deliveries;
  {
    Delivering guard(*entry);
    for (size_t i = 0; i < count; ++i) {
      const Slot& s = entry->slots[i];
      if (s.removedAt == 0 || s.removedAt >= delivery) s.func(msg);
    }
  }
  Tidy(*entry);  // after a failure the next change of the entry tidies it
}

int32_t MobaMessageManager::CallbackCount(int32_t msgID) {
  const Entry* e = Find(Kind(MobaMessageType::Client), msgID);
  return e ? static_cast<int32_t>(e->registered) : 0;
}

int32_t MobaMessageManager::QueuedCount() { return static_cast<int32_t>(TheBus().queue.size()); }

void MobaMessageManager::DeliveryPass() {
  auto& queue = TheBus().queue;
  // Only the messages present now are examined; what handlers queue waits for
  // the next pass. A message is taken off the queue before it is delivered, so
  // a failing handler loses only that message.
  const size_t n = queue.size();
  for (size_t i = 0; i < n && !queue.empty(); ++i) {
    std::shared_ptr<MobaMessage> msg = std::move(queue.front());
    queue.pop_front();
    if (msg->IsDelayExec()) {
      queue.push_back(std::move(msg));
      continue;
    }
    ExecuteMsg(msg);
  }
}

void MobaMessageManager::Awake() {
  Model_configData::Instance()->SingletonCreate();
  WebMessageManager::Instance()->SingletonCreate();
  BattleMessageManager::Instance()->SingletonCreate();
  GameMessageManager::Instance()->SingletonCreate();
}

void MobaMessageManager::Update() { DeliveryPass(); }

void MobaMessageManager::OnDestroy() {
  GameMessageManager::Instance()->SingletonDestroy();
  BattleMessageManager::Instance()->SingletonDestroy();
  WebMessageManager::Instance()->SingletonDestroy();
  Model_configData::Instance()->SingletonDestroy();
  auto& bus = TheBus();
  bus.handlers.clear();
  bus.queue.clear();
}


}  // namespace OmbrelClient::Message
