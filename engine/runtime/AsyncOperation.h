#pragma once
// An operation that completes over later frames (bundle loads, web requests,
// release of unused assets). The frame loop polls pending operations in the
// update phase; a routine that yields one resumes once it is done.
#include <functional>
#include <memory>

#include "engine/base/Event.h"

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  virtual ~AsyncOperation() = default;

  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : progress_; }
  int priority = 0;
  bool allowSceneActivation = true;

  // Called once when the operation completes, in the update phase.
  Event<void(AsyncOperation&)> completed;

  // Registers the operation with the frame loop so that it is polled.
  void Begin();
  // Completes the operation now (runs the completed handlers inside the call).
  void Complete();

  // Polled once per update phase until done; returns true when the work is finished.
  virtual bool Poll() { return done_; }

 protected:
  float progress_ = 0.0f;

 private:
  bool done_ = false;
};

// An operation finished from outside: by a callback, another thread's result
// posted to the main thread, or a test.
class ManualAsyncOperation : public AsyncOperation {
 public:
  void SetProgress(float p) { progress_ = p; }
};

// An operation that finishes when a predicate holds (checked each update phase).
class PolledAsyncOperation : public AsyncOperation {
 public:
  explicit PolledAsyncOperation(std::function<bool()> ready) : ready_(std::move(ready)) {}
  bool Poll() override { return ready_ && ready_(); }

 private:
  std::function<bool()> ready_;
};

}  // namespace engine
