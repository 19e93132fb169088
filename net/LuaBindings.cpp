/*
 * Publishes the client's network and SDK classes to Lua, so that scripts can open the game socket,
 * fill reply records and drive the SDK manager. One function takes the registry and adds three
 * classes and one enum to it. It keeps no state of its own: a script call goes through the
 * registered pointer to the C++ member, apart from Init, whose Lua function is first wrapped in a
 * C++ callback.
 */
#include "engine/lua/LuaFunction.h"
#include "engine/lua/Registry.h"
#include "net/CommonSDKManager.h"
#include "net/LuaSocket.h"
#include "net/OperationResponse.h"
#include "net/Registration.h"

namespace OmbrelClient::Net {

// The strings are the names scripts spell, so a C++ member can be renamed freely while its string
// stays the same.
void RegisterNetLuaTypes(engine::lua::Registry& r) {
  using OmbrelClient::Protocol::OperationResponse;
  // No constructor is registered: a script gets the object from getInstance, or from New, which
  // throws once an instance exists.
  r.Class<LuaSocket>("OmbrelClient.Net.LuaSocket")
      .StaticMethod("getInstance", &LuaSocket::getInstance)
      .StaticMethod("New", &LuaSocket::New)
      .Method("setLuaCallbackOnReceive", &LuaSocket::setLuaCallbackOnReceive)
      .Method("Connect", &LuaSocket::Connect)
      .Method("Close", &LuaSocket::Close)
      .Method("send", &LuaSocket::send)
      .StaticMethod("Decompress", &LuaSocket::Decompress)
      .Method("OnOK", &LuaSocket::OnOK);
  // Scripts can build this one themselves, as in OperationResponse.New(), and then set both
  // fields.
  r.Class<OperationResponse>("OmbrelClient.Protocol.OperationResponse")
      .Constructor<>()
      .Field("OperationCode", &OperationResponse::OperationCode)
      .Field("Parameters", &OperationResponse::Parameters);

  using Framework::CommonSDKManager;
  using K = CommonSDKManager::CallBackType;
  r.Class<CommonSDKManager>("CommonSDKManager")
      .StaticField("isSDKInit", &CommonSDKManager::isSDKInit)
      .StaticField("isSDKLogin", &CommonSDKManager::isSDKLogin)
      .StaticField("isListenEscapeKey", &CommonSDKManager::isListenEscapeKey)
      .StaticMethod("Init",
                    [](std::shared_ptr<engine::lua::LuaFunction> cb) {
                      // The lambda holds its own shared reference to the Lua function, so the
                      // function outlives this call for as long as the callback is kept.
                      CommonSDKManager::Init([cb] {
                        // Init is called even when the script passes no usable function; only the
                        // call back into Lua is left out then.
                        if (cb && !cb->IsNull()) cb->Call({});
                      });
                    })
      .StaticMethod("OnCallBack", &CommonSDKManager::OnCallBack)
      .StaticMethod("login", &CommonSDKManager::login)
      .StaticMethod("loginFailed", &CommonSDKManager::loginFailed)
      .StaticMethod("logout", &CommonSDKManager::logout)
      .StaticMethod("enterUserCenter", &CommonSDKManager::enterUserCenter)
      .StaticMethod("ChangeRoleInfo", &CommonSDKManager::ChangeRoleInfo)
      .StaticMethod("IsQuitGame", &CommonSDKManager::IsQuitGame)
      .StaticMethod("OnSureQuit", &CommonSDKManager::OnSureQuit)
      .StaticMethod("GetServiceList", &CommonSDKManager::GetServiceList)
      .StaticMethod("SelectService", &CommonSDKManager::SelectService)
      .StaticMethod("GetAnnouncement", &CommonSDKManager::GetAnnouncement)
      .StaticMethod("GetChannelID", &CommonSDKManager::GetChannelID)
      .StaticMethod("OnServerLoginSuc", &CommonSDKManager::OnServerLoginSuc)
      .StaticMethod("showToolBar", &CommonSDKManager::showToolBar)
      .StaticMethod("hideToolBar", &CommonSDKManager::hideToolBar)
      .StaticMethod("QuitGame", &CommonSDKManager::QuitGame)
      .StaticMethod("GetLastServiceList", &CommonSDKManager::GetLastServiceList);
  // The values come from the C++ enumerators, so renumbering them needs no change here, but a new
  // enumerator stays unknown to Lua until it is added to this list.
  r.Enum<K>("CommonSDKManager.CallBackType",
            {{"kInit", K::kInit}, {"kLogin", K::kLogin}, {"kGetServerlist", K::kGetServerlist},
             {"kGetHash", K::kGetHash}, {"kGetVersion", K::kGetVersion}, {"kQuit", K::kQuit},
             {"kLogout", K::kLogout}, {"kCrash", K::kCrash}, {"kDiffAccount", K::kDiffAccount},
             {"kShareBack", K::kShareBack}, {"kPlayFinish", K::kPlayFinish}, {"kLowMemory", K::kLowMemory},
             {"kHandleOpenURL", K::kHandleOpenURL}, {"kShowLogoFinish", K::kShowLogoFinish},
             {"kGetLoginedServerInfo", K::kGetLoginedServerInfo}, {"kGetNotice", K::kGetNotice},
             {"kQuestion", K::kQuestion}, {"kGetAppleReview", K::kGetAppleReview},
             {"kGetSuperNotice", K::kGetSuperNotice}, {"kGetUserInformation", K::kGetUserInformation},
             {"kGetBrowseActive", K::kGetBrowseActive}, {"kGetForceFix", K::kGetForceFix},
             {"kHandleUrl", K::kHandleUrl}, {"kGetSwitch", K::kGetSwitch}, {"kClipImage", K::kClipImage}});
}

}  // namespace OmbrelClient::Net
