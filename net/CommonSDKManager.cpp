/*
 * Forwards login, logout, role and quit requests to the channel SDK and turns its answers into
 * numbered callbacks. An answer runs through an installed handler, then Report, then OnCallBack,
 * which handles kInit natively and passes other kinds to Lua. The flags, the finish action and the
 * last role description live in the client's context. ChangeRoleInfo stores that description and
 * OnSureQuit builds the exit report from it later.
 */
#include "net/CommonSDKManager.h"

#include <nlohmann/json.hpp>

#include "core/context/ClientContext.h"
#include "core/settings/ServerTime.h"
#include "core/startup/Main.h"
#include "engine/base/Log.h"
#include "engine/base/Parse.h"
#include "engine/platform/Application.h"
#include "lua_host/Util.h"
#include "net/SDKInterfaceAndroid.h"
#include "net/VantuSDKInterface.h"

namespace OmbrelClient::Framework {

namespace {

struct CommonSDKManagerStatics : ClientContext::Part {
  bool isSDKInit = false;
  bool isSDKLogin = false;
  bool isListenEscapeKey = false;
  std::string roleInfoJson;
  std::function<void()> InitFinish;
};

// The context is asked at each access, so the accessors below follow the current client and hold
// no reference of their own.
CommonSDKManagerStatics& Statics() { return ClientContext::Of<CommonSDKManagerStatics>(); }

void Report(CommonSDKManager::CallBackType kind, const std::string& values) {
  CommonSDKManager::OnCallBack(static_cast<int32_t>(kind), values);
}

// An ordered object keeps uid ahead of token in the text; the default JSON type would sort the
// keys. The flag is set after the report, so Lua code running inside the callback still sees the
// earlier value.
void OnSdkLogin(const VantuLoginResult& result) {
  nlohmann::ordered_json j;
  j["uid"] = result.userID;
  j["token"] = result.token;
  Report(CommonSDKManager::CallBackType::kLogin, j.dump());
  CommonSDKManager::isSDKLogin() = true;
}

// Here the flag is cleared first, so Lua already sees the logged-out state during the callback.
void OnSdkLogout() {
  CommonSDKManager::isSDKLogin() = false;
  Report(CommonSDKManager::CallBackType::kLogout, "");
}

// A key's text form: a JSON text as it is, any other value as JSON.
std::optional<std::string> Text(const nlohmann::json& j, const char* key) {
  // A JSON 9 becomes the text 9, and a JSON "Ann" becomes Ann without its quotes.
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  return it->is_string() ? it->get<std::string>() : it->dump();
}
// Going through Text lets a number arrive either as 3 or as "3"; both give 3.
std::optional<int32_t> Int(const nlohmann::json& j, const char* key) {
  auto text = Text(j, key);
  int32_t value = 0;
  if (!text || !engine::TryParseInt32(*text, value)) return std::nullopt;
  return value;
}

// The report of a role description with the given kind; nullopt when the
// description lacks what a report needs.
std::optional<VantuExtraGameData> RoleReport(const std::string& jsonData, std::optional<int32_t> kind) {
  // With exceptions turned off, malformed JSON comes back as a discarded value, which is checked
  // next.
  auto j = nlohmann::json::parse(jsonData, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  auto type = Int(j, "Type");
  auto uid = Text(j, "UID"), name = Text(j, "Uname"), level = Text(j, "Ulevel"), serverName = Text(j, "ServerName");
  auto serverId = Int(j, "ServerID"), balance = Int(j, "Balance");
  auto created = Text(j, "RoleCreateTime");
  // All eight keys are needed even when the caller fixes the kind and Type goes unused.
  if (!type || !uid || !name || !level || !serverName || !serverId || !balance || !created) return std::nullopt;
  VantuExtraGameData d;
  // A given kind leaves roleLevelUpTime unset. Otherwise it starts as an empty text, and only Type
  // 2, the level-up, puts the current server time in it. An unknown Type is still reported, with
  // dataType 0.
  if (kind) {
    d.dataType = *kind;
  } else {
    d.roleLevelUpTime = "";
    switch (*type) {
      case 0: d.dataType = VantuExtraGameData::TYPE_CREATE_ROLE; break;
      case 1: d.dataType = VantuExtraGameData::TYPE_ENTER_GAME; break;
      case 2:
        d.dataType = VantuExtraGameData::TYPE_LEVEL_UP;
        d.roleLevelUpTime = std::to_string(ServerTime::CurrentTime());
        break;
      default: d.dataType = 0;
    }
  }
  d.roleID = uid;
  d.roleName = name;
  d.roleLevel = level;
  d.serverID = *serverId;
  d.serverName = serverName;
  d.moneyNum = *balance;
  d.roleCreateTime = created;
  return d;
}

}  // namespace

bool& CommonSDKManager::isSDKInit() { return Statics().isSDKInit; }
bool& CommonSDKManager::isSDKLogin() { return Statics().isSDKLogin; }
bool& CommonSDKManager::isListenEscapeKey() { return Statics().isListenEscapeKey; }
std::string& CommonSDKManager::roleInfoJson() { return Statics().roleInfoJson; }
std::function<void()>& CommonSDKManager::InitFinish() { return Statics().InitFinish; }

void CommonSDKManager::Init(std::function<void()> cb) {
  // Stored before the SDK starts, so that its ready report finds the action.
  InitFinish() = std::move(cb);
  VantuSDKInterface& sdk = VantuSDKInterface::Instance();
  sdk.Init();
  sdk.OnLoginSuc = &OnSdkLogin;
  sdk.OnLogout = &OnSdkLogout;
}

void CommonSDKManager::OnCallBack(int32_t backType, const std::string& values) {
  if (backType == static_cast<int32_t>(CallBackType::kInit)) {
    isSDKInit() = true;
    if (InitFinish()) {
      auto finish = InitFinish();  // the action may call Init again
      finish();
    }
    engine::Debug::Log("Current channelId is :" + GetChannelID());
    return;
  }
  // The result is ignored. If Lua has no such table or function, CallMethod gives nothing and the
  // callback is dropped without a log entry.
  OmbrelScript::Util::CallMethod("PlatformWrapper", "onBackCall", {engine::Variant(backType), engine::Variant(values)});
}

void CommonSDKManager::login() {
  VantuSDKInterface::Instance().Login();
  // Set as soon as login is requested, without waiting for it to succeed.
  isListenEscapeKey() = true;
}

void CommonSDKManager::loginFailed() { OmbrelScript::Util::CallMethod("LoginView", "PlayGameunEnable"); }

void CommonSDKManager::logout() {
  VantuSDKInterface::Instance().Logout();
  isSDKLogin() = false;
  Report(CallBackType::kLogout, "");
}

void CommonSDKManager::enterUserCenter() { VantuSDKInterface::Instance().ShowAccountCenter(); }

void CommonSDKManager::ChangeRoleInfo(const std::string& jsonData) {
  // Stored before it is checked, so a description that cannot be reported still replaces the
  // previous one and is what OnSureQuit will read.
  roleInfoJson() = jsonData;
  auto report = RoleReport(jsonData, std::nullopt);
  if (!report) {
    engine::Debug::LogError("ChangeRoleInfo: the role description cannot be reported");
    return;
  }
  VantuSDKInterface::Instance().SubmitGameData(*report);
}

void CommonSDKManager::IsQuitGame() {
  // When the SDK does not take over the exit, Lua shows its own quit prompt.
  if (!VantuSDKInterface::Instance().SDKExit()) OmbrelScript::Util::CallMethod("ViewHelper", "ShowQuitTip");
}

// Neither a missing description nor one that cannot be reported holds up the quit.
void CommonSDKManager::OnSureQuit() {
  if (!roleInfoJson().empty()) {
    auto report = RoleReport(roleInfoJson(), VantuExtraGameData::TYPE_EXIT_GAME);
    if (report) VantuSDKInterface::Instance().SubmitGameData(*report);
    else engine::Debug::LogError("OnSureQuit: the role description cannot be reported");
  }
  engine::Application::Quit();
}

void CommonSDKManager::GetServiceList() {
  if (Main::Instance()) Main::Instance()->StartGetServerList(true);
}

// The server id is not used; Lua receives kind 4 with an empty text.
void CommonSDKManager::SelectService(const std::string&) { Report(CallBackType::kGetHash, ""); }

void CommonSDKManager::GetAnnouncement() {
  if (Main::Instance()) Main::Instance()->GetAnnouncement();
}

std::string CommonSDKManager::GetChannelID() {
  return "vantu_" + std::to_string(VantuSDKInterface::Instance().getCurrChannel());
}

// Lua gets the bare id here, not the JSON object that OnSdkLogin sends, and isSDKLogin is left
// alone.
void CommonSDKManager::OnServerLoginSuc(const std::string& userId) { Report(CallBackType::kLogin, userId); }

void CommonSDKManager::OnLogout() { Report(CallBackType::kLogout, ""); }

void CommonSDKManager::showToolBar(int32_t) {}
void CommonSDKManager::hideToolBar() {}
void CommonSDKManager::QuitGame() {}
void CommonSDKManager::GetLastServiceList(const std::string&) {}
}  // namespace OmbrelClient::Framework
