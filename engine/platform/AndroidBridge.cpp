#include "engine/platform/AndroidBridge.h"

#include "engine/base/EngineContext.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThreadQueue.h"

namespace engine {

namespace {
// The engine's bridge: the calls made and where the answers go.
struct BridgePart : EngineContext::Part {
  std::mutex mutex;
  std::vector<AndroidBridge::Call> calls;
  AndroidBridge::Receiver receiver;
  bool answerSdkInit = true;
};
BridgePart& P() { return EngineContext::Of<BridgePart>("AndroidBridge"); }
}  // namespace

void AndroidBridge::CallStatic(const std::string& className, const std::string& method,
                               const std::vector<std::string>& args) {
  bool answer;
  {
    BridgePart& p = P();
    std::lock_guard lock(p.mutex);
    p.calls.push_back({className, method, args});
    answer = p.answerSdkInit;
  }
  if (answer && className == kSdkClass && method == kSdkInit) Send(kReadyMessage);
}

std::vector<AndroidBridge::Call> AndroidBridge::calls() {
  BridgePart& p = P();
  std::lock_guard lock(p.mutex);
  return p.calls;
}

void AndroidBridge::SetReceiver(Receiver receiver) {
  BridgePart& p = P();
  std::lock_guard lock(p.mutex);
  p.receiver = std::move(receiver);
}

void AndroidBridge::Send(const std::string& message) {
  // The answer reaches the receiver of the engine it was sent in.
  BridgePart* p = &P();
  auto deliver = [message, p] {
    Receiver r;
    {
      std::lock_guard lock(p->mutex);
      r = p->receiver;
    }
    if (r) r(message);
  };
  if (auto* loop = FrameLoop::Current()) loop->mainThread().Post(std::move(deliver));
  else deliver();
}

bool AndroidBridge::answerSdkInit() {
  BridgePart& p = P();
  std::lock_guard lock(p.mutex);
  return p.answerSdkInit;
}

void AndroidBridge::set_answerSdkInit(bool value) {
  BridgePart& p = P();
  std::lock_guard lock(p.mutex);
  p.answerSdkInit = value;
}

void AndroidBridge::Reset() {
  BridgePart& p = P();
  std::lock_guard lock(p.mutex);
  p.calls.clear();
  p.receiver = nullptr;
  p.answerSdkInit = true;
}

}  // namespace engine
