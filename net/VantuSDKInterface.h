#pragma once
// The channel SDK as the client uses it: one interface object per client
// (Instance, made on first use as the Android implementation), its
// login-success and logout events (one handler each, set by
// CommonSDKManager::Init) and its operations. Init makes the callback receiver, the scene object
// "(vantusdk_callback)" kept across scene loads, and starts the SDK, which
// answers through that object. Main thread.
#include <functional>
#include <memory>

#include "net/VantuExtraGameData.h"
#include "net/VantuLoginResult.h"

class VantuSDKInterface {
 public:
  virtual ~VantuSDKInterface() = default;
  static VantuSDKInterface& Instance();

  std::function<void(const VantuLoginResult&)> OnLoginSuc;
  std::function<void()> OnLogout;

  // Finds or makes the callback receiver, then starts the SDK.
  void Init();
  virtual void Login() = 0;
  virtual bool Logout() = 0;
  virtual bool ShowAccountCenter() = 0;
  virtual void SubmitGameData(const VantuExtraGameData& data) = 0;
  virtual bool SDKExit() = 0;
  virtual bool IsSupportExit() = 0;
  virtual bool IsSupportAccountCenter() = 0;
  virtual bool IsSupportLogout() = 0;
  virtual int32_t getCurrChannel() = 0;

 protected:
  virtual void StartSdk() = 0;
};
