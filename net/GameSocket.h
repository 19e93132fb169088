#pragma once
// The game-server connection object. Network events are queued under a lock
// by the I/O side and processed on the main thread by Update.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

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
  std::mutex lock_;
  std::vector<std::function<void()>> events_;
  bool inUse_ = false;
};

}  // namespace OmbrelClient::Framework
