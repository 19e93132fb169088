#include "engine/runtime/TimedCalls.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/runtime/FrameLoop.h"

namespace engine {

void TimedCalls::Add(Ref<Object> owner, std::string name, float delay, float repeatRate, std::function<void()> fn) {
  calls_.push_back({std::move(owner), std::move(name), loop_.time() + std::max(0.0f, delay), repeatRate,
                    std::move(fn), loop_.frameCount(), nextSeq_++});
}

void TimedCalls::Cancel(const Object* owner, std::string_view name) {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [&](const Call& c) { return c.owner.raw() == owner && (name.empty() || c.name == name); }),
               calls_.end());
}

bool TimedCalls::IsInvoking(const Object* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.owner.raw() == owner && (name.empty() || c.name == name); });
}

void TimedCalls::RunDue() {
  const double now = loop_.time();
  const int64_t frame = loop_.frameCount();
  // Collect due calls first: a call may add or cancel others while it runs.
  std::vector<std::pair<double, uint64_t>> order;
  for (auto& c : calls_)
    if (c.due <= now && c.addedFrame < frame) order.push_back({c.due, c.seq});
  std::sort(order.begin(), order.end());
  for (const auto& entry : order) {
    const uint64_t seq = entry.second;
    auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.seq == seq; });
    if (it == calls_.end()) continue;  // cancelled by an earlier call
    if (it->owner.raw() && !it->owner.alive()) {
      calls_.erase(it);
      continue;
    }
    auto fn = it->fn;
    if (it->repeat >= 0.0f) {
      it->due += std::max(it->repeat, 1e-4f);
      if (it->due <= now) it->due = now + std::max(it->repeat, 1e-4f);
      it->addedFrame = frame;
    } else {
      calls_.erase(it);
    }
    try {
      fn();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Exception in timed call: ") + e.what());
    }
  }
}

}  // namespace engine
