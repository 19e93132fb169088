#pragma once
// The channel SDK over the Android activity: each operation calls the
// activity method of its name (engine::AndroidBridge). A call that raises is
// logged at error level and yields the empty value (nothing, false, 0), as
// does a method that returns nothing (without a log): the SDK never fails
// toward its caller.
#include <string>
#include <vector>

#include "engine/base/Variant.h"
#include "net/VantuSDKInterface.h"

class SDKInterfaceAndroid : public VantuSDKInterface {
 public:
  void Login() override;
  bool Logout() override;
  bool ShowAccountCenter() override;
  void SubmitGameData(const VantuExtraGameData& data) override;
  bool SDKExit() override;
  bool IsSupportExit() override;
  bool IsSupportAccountCenter() override;
  bool IsSupportLogout() override;
  int32_t getCurrChannel() override;

  // The report JSON of a role report, members in their fixed order.
  static std::string encodeGameData(const VantuExtraGameData& data);

 protected:
  void StartSdk() override;

 private:
  void SDKCall(const std::string& method, const std::vector<std::string>& param = {});
  bool SDKCallBool(const std::string& method);
  int32_t SDKCallInt(const std::string& method);
  engine::Variant SDKCallObject(const std::string& method, const std::vector<std::string>& param = {});
};
