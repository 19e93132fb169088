/*
 * Holds each waiting call under its id and indexes that id twice, by due time and by owner and
 * name. Add fills all three containers and Remove clears all three, so they must change together.
 * RunDue takes a call out, or moves it to its next due time, before running it, which lets the
 * call add or cancel freely.
 */
#include "engine/runtime/TimedCalls.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/base/CallGuarded.h"
#include "engine/runtime/ClockMath.h"
#include "engine/runtime/FrameLoop.h"

namespace engine {

namespace {
// The shortest period of a repeating call.
constexpr double kMinimumRepeat = 1e-4;
}  // namespace

void TimedCalls::Add(Ref<Object> owner, std::string name, float delay, float repeatRate, std::function<void()> fn) {
  const Id id = nextId_++;
  const double due = loop_.time() + std::max(0.0, WidenSeconds(delay));
  // Read before owner is moved into the call below. Calls without an owner share the null key.
  const Object* key = owner.raw();
  byOwner_[key][name].insert(id);
  byDue_.insert({due, id});
  calls_.emplace(id, Call{std::move(owner), std::move(name), due, repeatRate < 0.0f ? -1.0 : WidenSeconds(repeatRate),
                          std::move(fn), loop_.frameCount()});
}

void TimedCalls::Remove(Id id) {
  auto it = calls_.find(id);
  if (it == calls_.end()) return;
  Call& c = it->second;
  // Finds the entry by the stored due time, so c.due must always equal the key in byDue_.
  byDue_.erase({c.due, id});
  auto owner = byOwner_.find(c.owner.raw());
  if (owner != byOwner_.end()) {
    auto named = owner->second.find(c.name);
    if (named != owner->second.end()) {
      named->second.erase(id);
      // Emptied sets and owners are erased because IsInvoking takes the mere presence of an entry
      // as a waiting call.
      if (named->second.empty()) owner->second.erase(named);
    }
    if (owner->second.empty()) byOwner_.erase(owner);
  }
  calls_.erase(it);
}

void TimedCalls::Cancel(const Object* owner, std::string_view name) {
  auto found = byOwner_.find(owner);
  if (found == byOwner_.end()) return;
  // Ids are copied first, since Remove erases from the very sets being walked.
  std::vector<Id> ids;
  auto take = [&](const std::set<Id>& set) { ids.insert(ids.end(), set.begin(), set.end()); };
  if (name.empty()) {
    for (auto& [n, set] : found->second) take(set);
  } else if (auto named = found->second.find(name); named != found->second.end()) {
    take(named->second);
  }
  for (Id id : ids) Remove(id);
}

bool TimedCalls::IsInvoking(const Object* owner, std::string_view name) const {
  auto found = byOwner_.find(owner);
  if (found == byOwner_.end()) return false;
  return name.empty() || found->second.find(name) != found->second.end();
}

void TimedCalls::RunDue() {
  const double now = loop_.time();
  const int64_t frame = loop_.frameCount();
  // Walk the due calls in order; a call may add or cancel others as it runs,
  // so the walk goes on from the last key taken rather than by iterator.
  DueKey last{-std::numeric_limits<double>::infinity(), 0};
  for (;;) {
    auto it = byDue_.upper_bound(last);
    if (it == byDue_.end() || !ClockReached(now, it->first)) break;
    last = *it;
    const Id id = it->second;
    Call& c = calls_.at(id);
    // Skipping is enough to move on, as last already holds this key.
    if (c.scheduledFrame >= frame) continue;  // added or repeated in this frame
    if (c.owner.raw() && !c.owner.alive()) {
      Remove(id);
      continue;
    }
    std::function<void()> fn;
    if (c.repeat >= 0.0) {
      // Copied, because the call may cancel itself and destroy the stored function while it runs.
      fn = c.fn;
      const double period = std::max(c.repeat, kMinimumRepeat);
      double due = c.due + period;
      // Missed periods are not made up: due 0.1 with period 0.1 at time 0.5 runs once, then is
      // next due at 0.6.
      if (ClockReached(now, due)) due = now + period;  // fell behind: the next call is a period from now
      byDue_.erase(it);
      byDue_.insert({due, id});
      c.due = due;
      c.scheduledFrame = frame;
    } else {
      fn = std::move(c.fn);
      Remove(id);
    }
    CallGuarded("Exception in timed call: ", fn);
  }
}

}  // namespace engine
