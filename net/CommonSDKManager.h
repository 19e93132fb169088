#pragma once
// The bridge to the channel SDK. Headless there is no channel SDK: initialising
// reports ready at once, as a device without one would.
#include <functional>
#include <string>

namespace OmbrelClient::Framework {

class CommonSDKManager {
 public:
  static inline bool isSDKInit = false;
  static inline bool isSDKLogin = false;

  // Keeps cb as the finish action and initialises the SDK; once it reports
  // ready, isSDKInit is set and cb runs once on the main thread.
  static void Init(std::function<void()> cb);
  static void logout();
  // Type 1: the SDK is ready; every other type goes to the Lua function
  // "onBackCall" of the module "PlatformWrapper" with the type and the text.
  static void OnCallBack(int32_t backType, const std::string& values);
  static std::string GetChannelID();

 private:
  static inline std::function<void()> finish_;
};

}  // namespace OmbrelClient::Framework
