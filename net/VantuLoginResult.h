#pragma once
// The channel SDK's login result, parsed from its "OnLoginSuc" message. The
// token is a secret of the account: never log it.
#include <optional>
#include <string>

class VantuLoginResult {
 public:
  bool isSuc = false;
  bool isSwitchAccount = false;
  std::string userID;
  std::string sdkUserID;
  std::string username;
  std::string sdkUsername;
  std::string token;

  // The result of the SDK's JSON text; nullopt for a text that is no JSON
  // object or whose members have other types.
  static std::optional<VantuLoginResult> Parse(const std::string& json);
};
