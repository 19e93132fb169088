/*
 * Binds four SDK message names to the member functions that handle them, so a message sent by name
 * to the callback behaviour reaches its C++ code.
 */
#include "engine/base/TypeRegistry.h"
#include "net/Registration.h"
#include "net/VantuSDKCallback.h"

namespace OmbrelClient::Net {

void RegisterNetTypes() {
  engine::TypeRegistry::Class<VantuSDKCallback, engine::Behaviour>("VantuSDKCallback")
      .Message("OnInitSuc", &VantuSDKCallback::OnInitSuc)
      .Message("OnLoginSuc", &VantuSDKCallback::OnLoginSuc)
      .Message("OnSwitchLogin", &VantuSDKCallback::OnSwitchLogin)
      .Message("OnLogout", &VantuSDKCallback::OnLogout);
}

}  // namespace OmbrelClient::Net
