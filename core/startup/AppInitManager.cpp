/*
 * Takes the client from its first managers to a running Lua game and undoes that work when the
 * manager is destroyed. StartApp adds the message listeners, builds the interface objects and,
 * once the SDK is ready, loads the local configuration; that leads to the server request, an
 * optional version check, the game data, Lua and finally the login. The steps are chained through
 * coroutines and callbacks, which hold engine references to this manager so that they can stop if
 * it is gone. OnDestroy closes the socket and runs QuiteApp, which needs Lua open until its last
 * calls are made.
 */
#include "core/startup/AppInitManager.h"

#include <nlohmann/json.hpp>

#include "config_data/Model_configData.h"
#include "core/context/ClientContext.h"
#include "core/bus/GameMessageManager.h"
#include "core/bus/GameMessageType.h"
#include "core/facade/AppFacade.h"
#include "core/settings/FPSManager.h"
#include "core/settings/GlobalSettings.h"
#include "core/startup/GameInfo.h"
#include "core/startup/Main.h"
#include "core/startup/WebManager.h"
#include "core/text/NotFoundException.h"
#include "debug/RuzuScript.h"
#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/base/Parse.h"
#include "engine/base/Url.h"
#include "engine/data/JsonConvert.h"
#include "engine/platform/Application.h"
#include "engine/scene/FrameCounter.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/web/WebRequest.h"
#include "lua_host/AppConst.h"
#include "lua_host/LuaManager.h"
#include "lua_host/Util.h"
#include "net/CommonSDKManager.h"
#include "net/GameSocket.h"
#include "resources/AssetLoader.h"
#include "resources/VersionManager.h"
#include "ui/CheckVersionView.h"

namespace OmbrelClient::Framework {

using OmbrelClient::Message::GameMessageManager;
using OmbrelClient::Message::GameMessageType;
using OmbrelClient::Message::MobaMessage;
using Handler = OmbrelClient::Message::MobaMessageFunc;

namespace {
// Lua modules whose singletons are created once Lua is running and destroyed on quitting, both
// times in this order.
const char* const kLuaManagers[] = {"RedballManager", "PopupManager", "ModuleManager",
                              "DialogManager",  "GuideManager", "BattleSceneEventManager"};
}

namespace {
// Kept in the client context and not in the manager, so the text does not go away with the manager
// object.
struct StartUpStatics : ClientContext::Part {
  std::string failure;
};
}  // namespace

// The reference is writable. CheckNeedHotFix clears the text before its request and fills it on a
// fetch error, an unreadable reply or a reply without data.
std::string& AppInitManager::StartUpFailure() { return ClientContext::Of<StartUpStatics>().failure; }

// isStartApp is set only after GetGameConfig has been called, and Update leaves the socket alone
// until then. The listeners are added first, so restart and reload requests can be received while
// the rest is still loading.
void AppInitManager::StartApp() {
  if (isStartApp) return;
  GameMessageManager::AddListener(GameMessageType::Game_Restart, Handler::bind<&AppInitManager::OnRestartMsg>(this));
  GameMessageManager::AddListener(GameMessageType::Game_Reload, Handler::bind<&AppInitManager::OnReloadMsg>(this));
  GameMessageManager::AddListener(GameMessageType::StartDownload,
                                  Handler::bind<&AppInitManager::OnGetMsg_StartDownload>(this));
  engine::Debug::Log("====> InitGlobal");
  FPSManager::SetTargetFPS(30);
  engine::Application::set_runInBackground(true);
  InitGui();
  mGameSocket = &GameSocket::getInstance();
  // Kept now: the quit step runs after the stop command has emptied the
  // facade's registry and still has to reach Lua (see CallLua).
  LuaManager();
  // The SDK may answer after this manager has been destroyed; the reference then tests false and
  // the callback does nothing.
  engine::Ref<AppInitManager> self(this);
  // The SDK can already be initialised, for example after a restart within the same process.
  // Loading then begins inside this call instead of in a callback.
  if (CommonSDKManager::isSDKInit()) {
    engine::Debug::Log("====> RestartApp");
    GetGameConfig();
    isStartApp = true;
  } else {
    CommonSDKManager::Init([self] {
      if (!self) return;
      self->GetGameConfig();
      self->isStartApp = true;
    });
  }
  RuzuScript::Start();
}

// Reuses an object that already carries the tag, so running start-up again does not add a second
// one. Otherwise it instantiates the prefab, and a missing prefab throws instead of returning an
// empty reference.
engine::Ref<engine::GameObject> AppInitManager::SystemObject(const std::string& tag, const std::string& name) {
  if (auto found = engine::GameObject::FindWithTag(tag)) return found;
  auto tpl = engine::Resources::Load<engine::GameObject>("Prefab/System/" + name);
  if (!tpl) throw OmbrelClient::Utils::NotFoundException("Prefab/System/" + name);
  auto obj = engine::Instantiate(tpl);
  obj->set_name(name);
  return obj;
}

void AppInitManager::InitGui() {
  engine::Debug::Log("====> InitGui !!!");
  viewObject = SystemObject("ViewRoot", "ViewRoot");
  cameraObject = SystemObject("CameraRoot", "CameraRoot");
  engine::Transform* root = transform();
  // Looked up among the children, not by tag. managerObject is set only when the object is created
  // here, whereas the view and camera references are also set for objects that already existed.
  if (!root->Find("GameManager")) {
    auto tpl = engine::Resources::Load<engine::GameObject>("Prefab/System/GameManager");
    if (!tpl) throw OmbrelClient::Utils::NotFoundException("Prefab/System/GameManager");
    managerObject = engine::Instantiate(tpl);
    managerObject->set_name("GameManager");
    managerObject->transform()->SetParent(root);
  }
  fpsObject = engine::GameObject::FindWithTag("FPSCounter");
  // A counter already in the scene is kept even when the setting is off, and its display options
  // are left as they are; only a missing one is created and configured.
  if (Main::useFPS() && !fpsObject) {
    fpsObject = SystemObject("FPSCounter", "FPSCounter");
    if (auto counter = fpsObject->GetComponent<engine::FrameCounter>()) {
      counter->showMemory = Main::useMem();
      counter->showDeviceInfo = Main::useMem();
    }
  }
}

void AppInitManager::Update() {
  if (isStartApp && mGameSocket) mGameSocket->Update();
}

// The address parts must be stored before CheckNeedHotFix starts, because it builds its request
// from them. They are stored even if the manager has gone meanwhile; only the coroutine needs it
// alive.
void AppInitManager::GetGameConfig() {
  engine::Ref<AppInitManager> self(this);
  WebManager::LoadFromLocal([self](const std::shared_ptr<GameInfo>& info) {
    using OmbrelClient::Utils::AppConst;
    AppConst::rootUrl() = info->rootUrl;
    AppConst::bundleName() = info->bundleName;
    AppConst::groupBase() = info->groupBase;
    if (self) self->StartCoroutine(self->CheckNeedHotFix());
  });
}

// There are three outcomes: a filled configuration, nullopt when "data" is missing or empty, and a
// FormatException when the reply or "data" has the wrong shape or "cdn" is not a web address. The
// url serves only for error texts.
std::optional<AppInitManager::ServerConfig> AppInitManager::ReadServerConfig(const std::string& text,
                                                                           const std::string& url) {
  // The ordered variant keeps the members in the order the server sent them, so the server list is
  // written out again in that order.
  nlohmann::ordered_json reply;
  try {
    reply = engine::ParseOrderedJsonText(text, url);
  } catch (const engine::FormatException& e) {
    throw engine::FormatException(std::string("the server configuration is no JSON object: ") + e.what());
  }
  if (!reply.is_object()) throw engine::FormatException("the server configuration is no JSON object: " + url);
  const auto data = reply.find("data");
  // An empty "data" is null, "" or an empty object or array.
  if (data == reply.end() || data->is_null() || (data->is_string() && data->get_ref<const std::string&>().empty()) ||
      ((data->is_object() || data->is_array()) && data->empty()))
    return std::nullopt;
  if (!data->is_object()) throw engine::FormatException("the server configuration's \"data\" is no JSON object: " + url);
  // Returns text for any kind of value: strings come without quotes and other values as JSON, so
  // "hotUpdate": 1 and "hotUpdate": "1" both give 1. A missing or null member gives an empty
  // string.
  auto member = [&](const char* name) {
    auto it = data->find(name);
    if (it == data->end() || it->is_null()) return std::string();
    return it->is_string() ? it->get<std::string>() : it->dump();
  };
  ServerConfig config;
  config.cdn = member("cdn");
  config.hotUpdate = engine::ParseInt32(member("hotUpdate")) != 0;
  // Later requests are built on the content address: a server may name only
  // an http or https one, never a local file or a package member.
  if (!config.cdn.empty() && !engine::IsHttpUrl(config.cdn))
    throw engine::FormatException("the server configuration's \"cdn\" is no http or https address: " + config.cdn);
  auto list = data->find("serverlist");
  // A missing list becomes the text null, the same as a list that is JSON null, so the result is
  // JSON text either way.
  config.serverlist = list == data->end() ? std::string("null") : list->dump();
  return config;
}

// Asks the server for its configuration and chooses the next step from it. A failed fetch also
// sends NetworkError; an unreadable or empty reply only leaves its reason in StartUpFailure and
// the log. On each of these failures the start-up chain ends here.
engine::Routine AppInitManager::CheckNeedHotFix() {
  using OmbrelClient::Utils::AppConst;
  const std::string platform = "android";
  engine::Debug::Log("bundleName=" + AppConst::bundleName() + "; groupBase=" + AppConst::groupBase());
  const std::string url = AppConst::rootUrl() + "gameapi/openserver/getServerAll?" + "bundleID=" +
                          engine::Application::identifier() + "&platform=" + platform +
                          "&bundleName=" + AppConst::bundleName() + "&groupbase=" + AppConst::groupBase();
  // Drops the reason left by an earlier attempt, so a later reader does not take it for this
  // one's.
  StartUpFailure().clear();
  auto request = engine::WebRequest::Get(url);
  // The routine resumes when the request has finished; its error and text are read only after
  // that.
  co_yield std::static_pointer_cast<engine::AsyncOperation>(request);
  if (!request->error().empty()) {
    engine::Debug::LogError("请求webServer地址错误: " + request->error());
    StartUpFailure() = "the server configuration could not be fetched: " + request->error();
    GameMessageManager::SendMsg(GameMessageType::NetworkError, {});
    co_return;
  }
  // A copy, so the text does not depend on the request that is disposed of further down.
  const std::string text = request->text();
  engine::Debug::Log(text);
  std::optional<ServerConfig> config;
  try {
    config = ReadServerConfig(text, url);
  } catch (const std::exception& e) {
    StartUpFailure() = std::string("the server configuration cannot be read: ") + e.what();
    throw;  // ends this routine, logged as before
  }
  if (!config) {
    engine::Debug::LogError("CheckNeedHotFix  error url is" + url);
    StartUpFailure() = "the server configuration has no data: " + url;
    co_return;
  }
  // The content address is stored before either follow-up routine is started.
  if (Main::Instance()) Main::Instance()->webInfo.webUrl = config->cdn;
  Main::SetServerlist(config->serverlist);
  request->Dispose();
  if (config->hotUpdate) StartCoroutine(CheckInOutVersion_Coroutine());
  else StartCoroutine(OnCheckFinished());
}

// Reached directly when no hot update is asked for. The version is saved and the main bundle
// created before the game data loads, and Lua starts only from the data's callback.
engine::Routine AppInitManager::OnCheckFinished() {
  GameMessageManager::SendMsg(GameMessageType::StartGameInit, {});
  co_yield engine::WaitForEndOfFrame{};
  VersionManager::SaveDataVersion(newDataVersion);
  OmbrelClient::Resource::AssetLoader::Instance()->CreateMainBundle();
  engine::Ref<AppInitManager> self(this);
  Model_configData::Instance()->LoadGameResData([self] {
    if (!self) return;
    // Each callback tests the manager again, since it may be destroyed during either load. Without
    // a Lua manager the chain stops here and InitDataFinished is not called.
    if (auto lua = self->LuaManager()) lua->StartLua([self] {
      if (self) self->InitDataFinished();
    });
  });
}

// Runs as the callback of StartLua. The settings are written into the Lua tables before
// CreateManager, so the Lua singletons find them in place when they are created.
void AppInitManager::InitDataFinished() {
  using OmbrelScript::Util;
  engine::Debug::Log("====>> OnStartLuaFinished!");
  Util::SetVariable("GameSetting", "serverIP", engine::Variant(Main::useServerIP()));
  Util::SetVariable("GameSetting", "serverPort", engine::Variant(Main::useServerPort()));
  Util::SetVariable("GameSetting", "loadResBundle", engine::Variant(Main::useBundle()));
  Util::SetVariable("GameSetting", "isShowGuide", engine::Variant(Main::useGuide()));
  Util::SetVariable("TestSetting", "testBattle", engine::Variant(Main::useTestMode()));
  Util::SetVariable("TestSetting", "battleMode", engine::Variant(Main::GetTestBattleMode()));
  Util::SetVariable("TestSetting", "playerId", engine::Variant(Main::GetTestPlayer()));
  Util::SetVariable("TestSetting", "herolist", engine::Variant(Main::GetTestHeroes()));
  Util::SetVariable("TestSetting", "sceneId", engine::Variant(Main::GetTestScene()));
  Util::SetVariable("TestSetting", "robotId", engine::Variant(Main::GetTestRobot()));
  Util::SetVariable("TestSetting", "targetPlayerId", engine::Variant(Main::GetTestTargetPlayer()));
  Util::SetVariable("TestSetting", "targetHerolist", engine::Variant(Main::GetTestTargetHerolist()));
  if (GlobalSettings::Instance()) GlobalSettings::Instance()->InitSettings();
  CreateManager();
  StartCoroutine(GameInitFinished());
}

void AppInitManager::CreateManager() {
  FPSManager::Instance()->SingletonCreate();
  FPSManager::SetTargetFPS(30);
  for (const char* m : kLuaManagers) OmbrelScript::Util::CallMethod(m, "SingletonCreate");
  engine::Debug::Log("-----------> CreateManager OK !!");
}

// Counterpart of CreateManager. The Lua calls go through CallLua, since the facade may no longer
// hand out the Lua manager by now.
void AppInitManager::DestroyManager() {
  engine::Debug::Log("-----------> DestroyManager !!");
  FPSManager::Instance()->SingletonDestroy();
  for (const char* m : kLuaManagers) CallLua(m, "SingletonDestroy");
}

// The quit step's calls into Lua. On a restart or reload the stop command has
// already unregistered every manager when this manager is destroyed, so the
// facade no longer gives the Lua manager; the one kept at start is still alive
// (its component goes later in the same destruction phase) and takes the calls.
void AppInitManager::CallLua(const char* module, const char* func) {
  // Module and function are joined with a dot: "ChatDataTool" and "DeleteFiles" call
  // ChatDataTool.DeleteFiles. If there is no Lua manager, the call is skipped.
  if (auto lua = LuaManager()) lua->CallFunction(std::string(module) + "." + func);
}

// Listeners hear of the finished start-up before the login begins: this routine waits for an end
// of frame, and StartMain waits for one itself.
engine::Routine AppInitManager::GameInitFinished() {
  GameMessageManager::SendMsg(GameMessageType::GameInitFinished, {});
  GameMessageManager::SendMsg(GameMessageType::GameInitFinishedForTest, {});
  co_yield engine::WaitForEndOfFrame{};
  StartCoroutine(StartMain());
}

engine::Routine AppInitManager::StartMain() {
  co_yield engine::WaitForEndOfFrame{};
  // The login gets the view and camera objects made in InitGui. The version screen is closed only
  // after this call, so it stays up until then.
  OmbrelScript::Util::CallMethod("Game", "CommonSDKLogin", {engine::Variant(viewObject), engine::Variant(cameraObject)});
  if (auto screen = CheckVersionView::Instance()) screen->CloseView();
}

// The message goes by name to the components on this manager's own game object.
void AppInitManager::Restart() { gameObject()->SendMessage("Restart_Main"); }
void AppInitManager::Reload() { gameObject()->SendMessage("Reload_Main"); }

void AppInitManager::OnRestartMsg(const std::shared_ptr<MobaMessage>& msg) {
  if (!msg) return;
  if (CommonSDKManager::isSDKLogin()) CommonSDKManager::logout();
  // Removed before the restart is requested, so a second message during its waiting steps does not
  // start another. The logout above belongs to a restart only; a reload keeps the SDK login.
  GameMessageManager::RemoveListener(GameMessageType::Game_Restart, Handler::bind<&AppInitManager::OnRestartMsg>(this));
  Restart();
}

void AppInitManager::OnReloadMsg(const std::shared_ptr<MobaMessage>& msg) {
  if (!msg) return;
  GameMessageManager::RemoveListener(GameMessageType::Game_Reload, Handler::bind<&AppInitManager::OnReloadMsg>(this));
  Reload();
}

// Undoes StartApp. The order matters: the Lua singletons and the file clean-up need Lua open, so
// Close comes after the last CallLua. isQuitApp makes a repeated call return at once, until
// OnDestroy resets it.
void AppInitManager::QuiteApp() {
  if (isQuitApp) return;
  engine::Debug::Log("====> QuiteApp");
  GameMessageManager::RemoveListener(GameMessageType::Game_Restart, Handler::bind<&AppInitManager::OnRestartMsg>(this));
  GameMessageManager::RemoveListener(GameMessageType::Game_Reload, Handler::bind<&AppInitManager::OnReloadMsg>(this));
  GameMessageManager::RemoveListener(GameMessageType::StartDownload,
                                     Handler::bind<&AppInitManager::OnGetMsg_StartDownload>(this));
  GameMessageManager::RemoveListener(GameMessageType::DownloadError,
                                     Handler::bind<&AppInitManager::OnGetMsg_DownloadError>(this));
  DestroyManager();
  CallLua("ChatDataTool", "DeleteFiles");
  // Destroyed immediately and not at the end of the frame, so the objects are gone before unused
  // assets are unloaded below. References that were never set are skipped.
  for (auto* obj : {&viewObject, &cameraObject, &managerObject, &fpsObject})
    if (*obj) engine::DestroyImmediate(*obj);
  if (auto lua = LuaManager()) lua->Close();
  engine::Resources::UnloadUnusedAssets();
  isQuitApp = true;
}

// If QuiteApp has already run, the call here does nothing more. The flags are reset afterwards;
// with isStartApp false, Update no longer touches the socket destroyed above.
void AppInitManager::OnDestroy() {
  GameSocket::getInstance().Destroy();
  QuiteApp();
  isQuitApp = false;
  isStartApp = false;
  engine::Debug::Log("~AppInitManager was destroyed");
}

}  // namespace OmbrelClient::Framework
