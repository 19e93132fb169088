#include "engine/steer/TickedQueue.h"

#include <algorithm>
#include <map>

#include "engine/base/CallGuarded.h"
#include "engine/base/EngineContext.h"
#include "engine/runtime/ClockMath.h"
#include "engine/runtime/Time.h"

namespace engine::steer {

namespace {
struct QueuesPart : EngineContext::Part {
  std::map<std::string, std::shared_ptr<TickedQueue>, std::less<>> queues;
  std::vector<std::shared_ptr<TickedQueue>> pass;  // UpdateAll's copy; the buffer is reused
};
}  // namespace

double TickedObject::TickSeconds() {
  const float length = std::max(0.0f, tickLength);
  if (length != widenedOf_) {
    widenedOf_ = length;
    widened_ = WidenSeconds(length);
  }
  return widened_;
}

std::shared_ptr<TickedQueue> TickedQueue::Get(std::string_view name, bool createIfMissing) {
  auto& part = EngineContext::Of<QueuesPart>("TickedQueue");
  auto it = part.queues.find(name);
  if (it != part.queues.end()) return it->second;
  if (!createIfMissing) return nullptr;
  auto queue = std::make_shared<TickedQueue>(std::string(name));
  part.queues.emplace(std::string(name), queue);
  return queue;
}

void TickedQueue::UpdateAll() {
  auto* context = EngineContext::Current();
  auto* part = context ? context->Find<QueuesPart>() : nullptr;
  if (!part) return;
  // A callback may make a new queue: walk a copy.
  std::vector<std::shared_ptr<TickedQueue>> queues = std::move(part->pass);
  queues.clear();
  for (auto& [name, q] : part->queues) queues.push_back(q);
  for (auto& q : queues) q->Update();
  queues.clear();
  if (auto* again = context->Find<QueuesPart>()) again->pass = std::move(queues);
}

namespace {
// The queue's order: the earliest due, then the earliest registered, first.
bool Earlier(double next, uint64_t seq, double otherNext, uint64_t otherSeq) {
  if (next != otherNext) return next < otherNext;
  return seq < otherSeq;
}
}  // namespace

void TickedQueue::Insert(Item&& item) {
  // An entry served again is due one tick length from now, mostly after every
  // entry waiting: the place is searched from the back.
  size_t at = order_.size();
  while (at > head_ && Earlier(item.next, item.seq, order_[at - 1].next, order_[at - 1].seq)) --at;
  order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
}

void TickedQueue::Compact() {
  // The spent slots before the head go once they are half of the list, so
  // that a pop costs constant time on the average.
  if (head_ == order_.size()) {
    order_.clear();
    head_ = 0;
  } else if (head_ * 2 >= order_.size()) {
    order_.erase(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
}

void TickedQueue::Push(const std::shared_ptr<TickedObject>& item, double next) {
  item->next_ = next;
  Insert({next, item->seq_, item});
}

void TickedQueue::Add(const std::shared_ptr<TickedObject>& item) {
  if (!item) return;
  if (item->queue_) item->queue_->Remove(item);
  item->queue_ = this;
  item->seq_ = nextSeq_++;
  ++count_;
  Push(item, Time::timeAsDouble() + item->TickSeconds());
}

bool TickedQueue::Remove(const std::shared_ptr<TickedObject>& item) {
  if (!item || item->queue_ != this) return false;
  item->queue_ = nullptr;
  item->seq_ = 0;  // its list item goes stale and is dropped when it comes up
  --count_;
  return true;
}

void TickedQueue::Update() {
  const double now = Time::timeAsDouble();
  int served = 0;
  // A callback that runs this queue again gets a buffer of its own.
  std::vector<Item> served_items = std::move(served_);
  served_items.clear();
  const double started = Time::realtimeSinceStartupAsDouble();
  const uint64_t passStart = nextSeq_;  // entries registered from here on wait for the next frame
  while (head_ < order_.size()) {
    if (maxProcessedPerUpdate > 0 && served >= maxProcessedPerUpdate) break;
    if (maxProcessingTimePerUpdate > 0 && served > 0 &&
        Time::realtimeSinceStartupAsDouble() - started >= maxProcessingTimePerUpdate)
      break;
    const Item& top = order_[head_];
    const bool stale = top.object->queue_ != this || top.object->seq_ != top.seq;
    if (!stale && !ClockReached(now, top.next)) break;
    Item item = std::move(order_[head_]);
    ++head_;
    if (stale) continue;
    if (item.seq >= passStart) {
      served_items.push_back(std::move(item));
      continue;
    }
    ++served;
    // Due again one tick length from now (queued after this pass, so that an
    // entry is served at most once per frame); a callback that removes or
    // re-adds its own entry makes this one stale.
    item.object->next_ = now + item.object->TickSeconds();
    served_items.push_back({item.object->next_, item.seq, item.object});
    // `item` holds the entry through its callback, even one that removes it.
    if (item.object->callback) {
      TickedObject& object = *item.object;
      CallGuarded("Exception in ticked queue callback: ", [&] { object.callback(object); });
    }
  }
  Compact();
  for (auto& item : served_items) {
    if (item.object->queue_ != this || item.object->seq_ != item.seq) continue;
    Insert(std::move(item));
  }
  served_items.clear();
  served_ = std::move(served_items);
}

}  // namespace engine::steer
