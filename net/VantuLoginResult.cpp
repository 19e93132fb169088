/*
 * Turns the SDK's login JSON into a typed result, reporting malformed text and wrongly typed
 * members alike as nullopt.
 */
#include "net/VantuLoginResult.h"

#include <nlohmann/json.hpp>

std::optional<VantuLoginResult> VantuLoginResult::Parse(const std::string& json) {
  auto j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  VantuLoginResult r;
  try {
    // The default applies only to an absent key, so {} gives a result with isSuc false; a key
    // present as null throws and refuses the whole text.
    r.isSuc = j.value("isSuc", false);
    r.isSwitchAccount = j.value("isSwitchAccount", false);
    r.userID = j.value("userID", std::string());
    r.sdkUserID = j.value("sdkUserID", std::string());
    r.username = j.value("username", std::string());
    r.sdkUsername = j.value("sdkUsername", std::string());
    r.token = j.value("token", std::string());
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  return r;
}
