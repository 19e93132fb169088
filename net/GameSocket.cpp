#include "net/GameSocket.h"

namespace OmbrelClient::Framework {

GameSocket& GameSocket::getInstance() {
  static GameSocket instance;
  return instance;
}

void GameSocket::Update() {
  if (inUse_) events_.RunPending();
}

void GameSocket::Destroy() {
  events_.Clear();
  inUse_ = false;
}

void GameSocket::Enqueue(std::function<void()> event) { events_.Post(std::move(event)); }

}  // namespace OmbrelClient::Framework
