#pragma once
// The callback receiver of the channel SDK: a behaviour on the scene object
// "(vantusdk_callback)" that gets the SDK's messages by method name, on the
// main thread, and hands them on: OnInitSuc reports kInit; OnLoginSuc parses
// the login result (a text that does not parse is logged by its size only,
// since it carries the account's token) and gives a failed login to
// CommonSDKManager::loginFailed, a switched account to the logout event and a
// success to the login-success event; OnSwitchLogin and OnLogout raise the
// logout event.
#include "engine/base/Variant.h"
#include "engine/scene/Behaviour.h"

class VantuSDKCallback : public engine::Behaviour {
 public:
  void OnInitSuc();
  void OnLoginSuc(const engine::Variant& json);
  void OnSwitchLogin();
  void OnLogout();
};
