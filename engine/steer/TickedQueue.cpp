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
// The heap's order (the earliest due, then the earliest registered, on top),
// as a function object so that the heap steps inline it.
constexpr auto kLater = [](const auto& a, const auto& b) {
  if (a.next != b.next) return a.next > b.next;
  return a.seq > b.seq;
};
}  // namespace

void TickedQueue::Push(const std::shared_ptr<TickedObject>& item, double next) {
  item->next_ = next;
  heap_.push_back({next, item->seq_, item});
  std::push_heap(heap_.begin(), heap_.end(), kLater);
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
  item->seq_ = 0;  // its heap item goes stale and is dropped when it comes up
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
  while (!heap_.empty()) {
    if (maxProcessedPerUpdate > 0 && served >= maxProcessedPerUpdate) break;
    if (maxProcessingTimePerUpdate > 0 && served > 0 &&
        Time::realtimeSinceStartupAsDouble() - started >= maxProcessingTimePerUpdate)
      break;
    const Item& top = heap_.front();
    const bool stale = top.object->queue_ != this || top.object->seq_ != top.seq;
    if (!stale && !ClockReached(now, top.next)) break;
    std::pop_heap(heap_.begin(), heap_.end(), kLater);
    Item item = std::move(heap_.back());
    heap_.pop_back();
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
  for (auto& item : served_items) {
    if (item.object->queue_ != this || item.object->seq_ != item.seq) continue;
    heap_.push_back(std::move(item));
    std::push_heap(heap_.begin(), heap_.end(), kLater);
  }
  served_items.clear();
  served_ = std::move(served_items);
}

}  // namespace engine::steer
