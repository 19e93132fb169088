#include "engine/platform/AndroidBridge.h"

#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThreadQueue.h"

namespace engine {

namespace {
struct State {
  std::mutex mutex;
  std::vector<AndroidBridge::Call> calls;
  AndroidBridge::Receiver receiver;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void AndroidBridge::CallStatic(const std::string& className, const std::string& method,
                               const std::vector<std::string>& args) {
  {
    std::lock_guard lock(S().mutex);
    S().calls.push_back({className, method, args});
  }
  if (answerSdkInit && className == kSdkClass && method == kSdkInit) Send(kReadyMessage);
}

std::vector<AndroidBridge::Call> AndroidBridge::calls() {
  std::lock_guard lock(S().mutex);
  return S().calls;
}

void AndroidBridge::SetReceiver(Receiver receiver) {
  std::lock_guard lock(S().mutex);
  S().receiver = std::move(receiver);
}

void AndroidBridge::Send(const std::string& message) {
  auto deliver = [message] {
    Receiver r;
    {
      std::lock_guard lock(S().mutex);
      r = S().receiver;
    }
    if (r) r(message);
  };
  if (auto* loop = FrameLoop::Current()) loop->mainThread().Post(std::move(deliver));
  else deliver();
}

void AndroidBridge::Reset() {
  std::lock_guard lock(S().mutex);
  S().calls.clear();
  S().receiver = nullptr;
  answerSdkInit = true;
}

}  // namespace engine
