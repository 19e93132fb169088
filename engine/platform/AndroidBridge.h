#pragma once
// The bridge to the Android activity, as a host-side stand-in: calls into the
// activity are recorded, and the activity's answers reach the client through
// the receiver on the main thread, in a later frame, as on a device. The
// stand-in answers the channel SDK's initialisation with its ready report, as
// a device without a channel SDK does; tests send any other answer themselves.
// The calls, the receiver and the setting belong to the current engine
// (NoEngineException without one).
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AndroidBridge {
 public:
  struct Call {
    std::string className;
    std::string method;
    std::vector<std::string> args;
  };
  // The channel SDK's class and its initialisation call.
  static constexpr const char* kSdkClass = "com.ombrel.sdk.CommonSDK";
  static constexpr const char* kSdkInit = "init";
  // The ready report of the channel SDK: result type 1.
  static constexpr const char* kReadyMessage = "1|";

  // Calls a static method of an activity class.
  static void CallStatic(const std::string& className, const std::string& method,
                         const std::vector<std::string>& args = {});
  static std::vector<Call> calls();

  // Where the activity's answers go (one text each).
  using Receiver = std::function<void(const std::string& message)>;
  static void SetReceiver(Receiver receiver);
  // Sends an answer from the activity; it reaches the receiver on the main
  // thread (through the main-thread queue when a frame loop runs).
  static void Send(const std::string& message);

  // Whether the stand-in answers the SDK's initialisation by itself (default);
  // off, a test sends the ready report when it likes.
  static bool answerSdkInit();
  static void set_answerSdkInit(bool value);

  static void Reset();
};

}  // namespace engine
