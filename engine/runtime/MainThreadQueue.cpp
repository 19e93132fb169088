#include "engine/runtime/MainThreadQueue.h"

#include "engine/base/Log.h"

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
  for (auto& a : run) {
    try {
      a();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Exception in main-thread action: ") + e.what());
    }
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
