#pragma once
// The bridge to the Android activity, as a host-side stand-in. Calls of the
// current activity's methods are recorded and answered from a table that the
// host or a test fills (a result, or an exception the call raises); messages
// from the Java side go to a scene object by name and method, with one text,
// and reach it on the main thread in a later frame (through the main-thread
// queue), as on a device: the object's named message of that method is sent
// when an active object of that name exists, and dropped otherwise.
//
// Replies stand in for the SDK's Java side: after a call of an activity
// method that has a reply, the bridge sends the reply's message. By default
// the SDK's "init" is answered with "OnInitSuc" to "(vantusdk_callback)", as a
// device without a channel SDK does. Calls, results, replies and pending
// messages belong to the current engine (NoEngineException without one). Main
// thread.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Variant.h"

namespace engine {

class AndroidBridge {
 public:
  struct Call {
    std::string method;
    std::vector<std::string> args;
  };
  struct Message {
    std::string objectName;
    std::string method;
    std::string text;
  };
  static constexpr const char* kSdkReceiver = "(vantusdk_callback)";

  // Calls a method of the current activity: the result set for it (null when
  // none); throws the exception set for it (engine::Exception with its text).
  static Variant CallActivity(const std::string& method, const std::vector<std::string>& args = {});
  static std::vector<Call> calls();
  static void ClearCalls();

  static void SetResult(const std::string& method, Variant result);
  // The call of `method` raises an exception with this text.
  static void SetFailure(const std::string& method, const std::string& message);
  // After each call of `method`, `message` is sent; nullopt: no reply.
  static void SetReply(const std::string& method, std::optional<Message> message);

  // A message from the Java side to a scene object (UnitySendMessage's role).
  static void SendMessage(const std::string& objectName, const std::string& method, const std::string& text = {});

  // Back to the defaults: no calls, results or failures, the default replies.
  static void Reset();
};

}  // namespace engine
