/*
 * Forwards SDK operations to named methods of the Android activity and turns what comes back into
 * plain C++ values. Operations without a result go through SDKCall, while the queries run inside
 * Guarded, which supplies a fallback when the call throws. Logout, account center and exit ask the
 * activity for support first, so each makes a second bridge call only after a yes.
 */
#include "net/SDKInterfaceAndroid.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/AndroidBridge.h"

namespace {
// The return type is deduced from call, so empty has to convert to it: false for the bool query, 0
// for the int query, a default Variant for the object query.
template <class F>
auto Guarded(F&& call, decltype(call()) empty) {
  try {
    return call();
  } catch (const std::exception& e) {
    engine::Debug::LogError(e.what());
    return empty;
  }
}
}  // namespace

void SDKInterfaceAndroid::SDKCall(const std::string& method, const std::vector<std::string>& param) {
  try {
    engine::AndroidBridge::CallActivity(method, param);
  } catch (const std::exception& e) {
    engine::Debug::LogError(e.what());
  }
}

bool SDKInterfaceAndroid::SDKCallBool(const std::string& method) {
  return Guarded(
      [&] {
        const engine::Variant v = engine::AndroidBridge::CallActivity(method);
        // Null is tested before the conversion, so a method without a result gives false quietly;
        // a conversion that throws is logged by Guarded and gives false too.
        return !v.isNull() && v.as<bool>();
      },
      false);
}

int32_t SDKInterfaceAndroid::SDKCallInt(const std::string& method) {
  return Guarded(
      [&] {
        const engine::Variant v = engine::AndroidBridge::CallActivity(method);
        return v.isNull() ? 0 : v.as<int32_t>();
      },
      0);
}

engine::Variant SDKInterfaceAndroid::SDKCallObject(const std::string& method, const std::vector<std::string>& param) {
  return Guarded([&] { return engine::AndroidBridge::CallActivity(method, param); }, engine::Variant());
}

void SDKInterfaceAndroid::StartSdk() { SDKCall("init"); }
void SDKInterfaceAndroid::Login() { SDKCall("login"); }

bool SDKInterfaceAndroid::Logout() {
  if (!IsSupportLogout()) return false;
  SDKCall("logout");
  // True means the request was passed on, not that the logout happened: SDKCall returns normally
  // even after a logged failure.
  return true;
}

bool SDKInterfaceAndroid::ShowAccountCenter() {
  if (!IsSupportAccountCenter()) return false;
  SDKCall("showAccountCenter");
  return true;
}

void SDKInterfaceAndroid::SubmitGameData(const VantuExtraGameData& data) {
  SDKCall("submitExtraData", {encodeGameData(data)});
}

bool SDKInterfaceAndroid::SDKExit() {
  if (!IsSupportExit()) return false;
  SDKCall("exit");
  return true;
}

bool SDKInterfaceAndroid::IsSupportExit() { return SDKCallBool("isSupportExit"); }
bool SDKInterfaceAndroid::IsSupportAccountCenter() { return SDKCallBool("isSupportAccountCenter"); }
bool SDKInterfaceAndroid::IsSupportLogout() { return SDKCallBool("isSupportLogout"); }
int32_t SDKInterfaceAndroid::getCurrChannel() { return SDKCallInt("getCurrChannel"); }

std::string SDKInterfaceAndroid::encodeGameData(const VantuExtraGameData& data) {
  // Both branches convert to ordered_json, so an unset roleName is written as null while one set
  // to empty text is written as "".
  auto text = [](const std::optional<std::string>& v) { return v ? nlohmann::ordered_json(*v) : nullptr; };
  // ordered_json keeps insertion order, so the assignments below fix the member order of the
  // output; plain nlohmann::json would sort the keys.
  nlohmann::ordered_json j;
  j["dataType"] = data.dataType;
  j["roleID"] = text(data.roleID);
  j["roleName"] = text(data.roleName);
  j["roleLevel"] = text(data.roleLevel);
  j["serverID"] = data.serverID;
  j["serverName"] = text(data.serverName);
  j["moneyNum"] = data.moneyNum;
  j["roleCreateTime"] = text(data.roleCreateTime);
  j["roleLevelUpTime"] = text(data.roleLevelUpTime);
  return j.dump();
}
