#include "net/GameSocket.h"

#include "engine/base/Log.h"

namespace OmbrelClient::Framework {

GameSocket& GameSocket::getInstance() {
  static GameSocket instance;
  return instance;
}

void GameSocket::Update() {
  if (!inUse_) return;
  std::vector<std::function<void()>> taken;
  {
    std::lock_guard lock(lock_);
    taken.swap(events_);
  }
  for (auto& e : taken) {
    try {
      e();
    } catch (const std::exception& ex) {
      engine::Debug::LogError(std::string("GameSocket event failed: ") + ex.what());
    }
  }
}

void GameSocket::Destroy() {
  std::lock_guard lock(lock_);
  events_.clear();
  inUse_ = false;
}

void GameSocket::Enqueue(std::function<void()> event) {
  std::lock_guard lock(lock_);
  events_.push_back(std::move(event));
}

}  // namespace OmbrelClient::Framework
