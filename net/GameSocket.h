#pragma once
// The game-server connection object. The I/O side posts network events from
// any thread; Update processes them on the main thread, in posting order,
// while the connection is in use. A failing event is logged and the rest run.
#include <functional>

#include "engine/runtime/MainThreadQueue.h"

namespace OmbrelClient::Framework {

class GameSocket {
 public:
  static GameSocket& getInstance();

  // When the connection is in use: takes the queued events under the lock and
  // processes them in order on the calling thread.
  void Update();
  // Closes the current connection, when there is one, and forgets it.
  void Destroy();

  // The I/O side's entry: queue an event for the main thread.
  void Enqueue(std::function<void()> event);
  bool inUse() const { return inUse_; }
  void set_inUse(bool v) { inUse_ = v; }

 private:
  // Pumped by Update, not by the frame loop: events wait while the connection is not in use.
  engine::MainThreadQueue events_;
  bool inUse_ = false;
};

}  // namespace OmbrelClient::Framework
