/*
 * Receives the SDK's messages and sorts a login into failure, account switch or success before
 * passing it on. The login and logout handlers are read from the VantuSDKInterface instance at
 * each message, and one that is not set is skipped.
 */
#include "net/VantuSDKCallback.h"

#include "engine/base/Log.h"
#include "net/CommonSDKManager.h"
#include "net/VantuSDKInterface.h"

using OmbrelClient::Framework::CommonSDKManager;

void VantuSDKCallback::OnInitSuc() {
  CommonSDKManager::OnCallBack(static_cast<int32_t>(CommonSDKManager::CallBackType::kInit), "");
}

void VantuSDKCallback::OnLoginSuc(const engine::Variant& json) {
  const std::string text = json.kind() == engine::Variant::Kind::String ? json.str() : std::string();
  auto result = VantuLoginResult::Parse(text);
  if (!result) {
    engine::Debug::LogError("The data parse error. (" + std::to_string(text.size()) + " bytes)");
    return;
  }
  // Failure is tested first, so a failed switch goes to loginFailed and does not raise the logout
  // event.
  if (!result->isSuc) return CommonSDKManager::loginFailed();
  if (result->isSwitchAccount) return OnSwitchLogin();
  auto& sdk = VantuSDKInterface::Instance();
  if (sdk.OnLoginSuc) sdk.OnLoginSuc(*result);
}

void VantuSDKCallback::OnSwitchLogin() {
  auto& sdk = VantuSDKInterface::Instance();
  if (sdk.OnLogout) sdk.OnLogout();
}

void VantuSDKCallback::OnLogout() { OnSwitchLogin(); }
