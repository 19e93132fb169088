#pragma once
// Actions posted from any thread run on the main thread in a later update
// phase, in posting order. An action that throws is logged; the others run.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  void Post(std::function<void()> action);
  // Runs what was posted before this call; actions posted meanwhile wait for the next.
  void RunPending();
  size_t PendingCount() const;
  // Drops what was posted and has not run.
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace engine
