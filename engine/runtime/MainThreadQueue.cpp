#include "engine/runtime/MainThreadQueue.h"

#include "engine/base/CallGuarded.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(action));
}

void MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> run;
  {
    std::lock_guard lock(mutex_);
    run.swap(pending_);
  }
  size_t next = 0;
  // Should something leave this pass by an exception, the actions not yet run
  // go back ahead of those posted meanwhile: none is lost and the order holds.
  struct Requeue {
    MainThreadQueue& queue;
    std::vector<std::function<void()>>& run;
    size_t& next;
    ~Requeue() {
      if (next >= run.size()) return;
      std::lock_guard lock(queue.mutex_);
      queue.pending_.insert(queue.pending_.begin(), std::make_move_iterator(run.begin() + static_cast<std::ptrdiff_t>(next)),
                            std::make_move_iterator(run.end()));
    }
  } requeue{*this, run, next};
  while (next < run.size()) {
    auto action = std::move(run[next++]);
    CallGuarded("Exception in main-thread action: ", action);
  }
}

size_t MainThreadQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

void MainThreadQueue::Clear() {
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(pending_);
}

}  // namespace engine
