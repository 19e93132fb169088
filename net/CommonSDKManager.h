#pragma once
// The facade of the channel SDK (every member static, main thread; the flags
// are the current client's, ClientContext): the
// start-up manager initialises the SDK through it and logs out on restart,
// the update check asks for the channel id, and Lua logs in and out, reports
// the role, quits and asks for the server list. Results reach Lua as a
// callback kind with a text through "PlatformWrapper"."onBackCall"; kInit
// instead marks the SDK ready and runs the finish action of Init. The SDK's
// login token goes to Lua only, never to the log.
#include <cstdint>
#include <functional>
#include <string>

namespace OmbrelClient::Framework {

class CommonSDKManager {
 public:
  enum class CallBackType : int32_t {
    kInit = 1, kLogin = 2, kGetServerlist = 3, kGetHash = 4, kGetVersion = 5, kQuit = 7, kLogout = 8,
    kCrash = 9, kDiffAccount = 10, kShareBack = 11, kPlayFinish = 12, kLowMemory = 13, kHandleOpenURL = 14,
    kShowLogoFinish = 15, kGetLoginedServerInfo = 16, kGetNotice = 17, kQuestion = 18, kGetAppleReview = 19,
    kGetSuperNotice = 20, kGetUserInformation = 21, kGetBrowseActive = 22, kGetForceFix = 25, kHandleUrl = 26,
    kGetSwitch = 27, kClipImage = 28,
  };

  static bool& isSDKInit();
  static bool& isSDKLogin();
  static bool& isListenEscapeKey();
  static std::string& roleInfoJson();

  // Keeps cb as the finish action, initialises the SDK and installs the
  // login-success and logout handlers.
  static void Init(std::function<void()> cb);
  // kInit: marks the SDK ready and runs the finish action (each time it comes);
  // any other kind goes to Lua.
  static void OnCallBack(int32_t backType, const std::string& values);
  static void login();
  static void loginFailed();
  // Asks the SDK to log out, clears isSDKLogin and reports kLogout.
  static void logout();
  static void enterUserCenter();
  // Keeps the role description and sends its report; a description that is
  // no JSON object with the keys and integers a report needs is logged and
  // not reported.
  static void ChangeRoleInfo(const std::string& jsonData);
  static void IsQuitGame();
  // The exit report of the kept role description (none without one), then the quit.
  static void OnSureQuit();
  static void GetServiceList();
  static void SelectService(const std::string& serverid);
  static void GetAnnouncement();
  // "vantu_" and the SDK's channel number.
  static std::string GetChannelID();
  static void OnServerLoginSuc(const std::string& userId);
  static void OnLogout();
  static void showToolBar(int32_t pos);
  static void hideToolBar();
  static void QuitGame();
  static void GetLastServiceList(const std::string& pid);

 private:
  static std::function<void()>& InitFinish();
};

}  // namespace OmbrelClient::Framework
