/*
 * The call log and the answer tables live in one BridgePart of the current engine, guarded by its
 * mutex. CallActivity logs the call, copies whatever the tables hold for that method, releases the
 * lock and then acts on the copies. Messages, whether replies or sent directly, pass through
 * SendMessage, which queues them on the current frame loop or, without one, delivers them at once.
 */
#include "engine/platform/AndroidBridge.h"

#include <map>
#include <mutex>

#include "engine/base/EngineContext.h"
#include "engine/base/Exceptions.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
std::map<std::string, std::optional<AndroidBridge::Message>> DefaultReplies() {
  return {{"init", AndroidBridge::Message{AndroidBridge::kSdkReceiver, "OnInitSuc", ""}}};
}

struct BridgePart : EngineContext::Part {
  std::mutex mutex;
  std::vector<AndroidBridge::Call> calls;
  std::map<std::string, Variant> results;
  std::map<std::string, std::string> failures;
  std::map<std::string, std::optional<AndroidBridge::Message>> replies = DefaultReplies();
};
BridgePart& P() { return EngineContext::Of<BridgePart>("AndroidBridge"); }

void Deliver(const AndroidBridge::Message& m) {
  // The object is looked up at delivery, not when the message was posted, so one that is gone by
  // then gets nothing.
  if (auto target = GameObject::Find(m.objectName)) target->SendMessage(m.method, Variant(m.text));
}
}  // namespace

Variant AndroidBridge::CallActivity(const std::string& method, const std::vector<std::string>& args) {
  std::optional<Message> reply;
  std::optional<std::string> failure;
  Variant result;
  {
    BridgePart& p = P();
    // The lock ends with this block because, without a frame loop, the reply runs its receiver
    // inside this call. A receiver that calls the bridge again would otherwise lock the same mutex
    // twice.
    std::lock_guard lock(p.mutex);
    p.calls.push_back({method, args});
    if (auto it = p.replies.find(method); it != p.replies.end()) reply = it->second;
    if (auto it = p.failures.find(method); it != p.failures.end()) failure = it->second;
    if (auto it = p.results.find(method); it != p.results.end()) result = it->second;
  }
  // A reply goes out even when a failure is also set. The exception then wins over any result.
  if (reply) SendMessage(reply->objectName, reply->method, reply->text);
  if (failure) throw Exception(*failure);
  return result;
}

std::vector<AndroidBridge::Call> AndroidBridge::calls() {
  BridgePart& p = P();
  std::lock_guard lock(p.mutex);
  return p.calls;
}

void AndroidBridge::ClearCalls() {
  BridgePart& p = P();
  std::lock_guard lock(p.mutex);
  p.calls.clear();
}

void AndroidBridge::SetResult(const std::string& method, Variant result) {
  BridgePart& p = P();
  std::lock_guard lock(p.mutex);
  p.results[method] = std::move(result);
}

void AndroidBridge::SetFailure(const std::string& method, const std::string& message) {
  BridgePart& p = P();
  std::lock_guard lock(p.mutex);
  p.failures[method] = message;
}

void AndroidBridge::SetReply(const std::string& method, std::optional<Message> message) {
  BridgePart& p = P();
  std::lock_guard lock(p.mutex);
  // A stored nullopt keeps its key, so SetReply("init", nullopt) silences the default reply until
  // Reset.
  p.replies[method] = std::move(message);
}

void AndroidBridge::SendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
  Message m{objectName, method, text};
  // The lambda holds its own copy of the message, since it runs after this function and its
  // arguments are gone.
  if (auto* loop = FrameLoop::Current()) loop->mainThread().Post([m] { Deliver(m); });
  else Deliver(m);
}

void AndroidBridge::Reset() {
  BridgePart& p = P();
  std::lock_guard lock(p.mutex);
  p.calls.clear();
  p.results.clear();
  p.failures.clear();
  p.replies = DefaultReplies();
}

}  // namespace engine
