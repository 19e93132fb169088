/*
 * Runs the client's start and shutdown. StartApp registers the message listeners, builds the root
 * objects, and requests the game configuration once the SDK is ready; InitDataFinished later
 * creates the Lua managers and leads through two routines to the Lua login call. Update feeds the
 * socket from the moment isStartApp is set. QuiteApp undoes the start in an order that keeps Lua
 * open until its managers have been destroyed, and isQuitApp keeps it from running twice.
 */
#include "core/AppInitManager.h"

#include "core/AppFacade.h"
#include "core/GameMessageManager.h"
#include "core/GameMessageType.h"
#include "core/Main.h"
#include "core/NotFoundException.h"
#include "core/WebManager.h"
#include "debug/RuzuScript.h"
#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/FrameCounter.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "lua_host/LuaManager.h"
#include "lua_host/Util.h"
#include "net/CommonSDKManager.h"
#include "net/GameSocket.h"

namespace OmbrelClient::Framework {

using OmbrelClient::Message::GameMessageManager;
using OmbrelClient::Message::GameMessageType;
using OmbrelClient::Message::MobaMessage;
using Handler = OmbrelClient::Message::MobaMessageFunc;

namespace {
// Lua modules that CreateManager and DestroyManager both walk, in this same order; a module added
// here must offer SingletonCreate and SingletonDestroy.
const char* kLuaManagers[] = {"RedballManager", "PopupManager", "ModuleManager",
                              "DialogManager",  "GuideManager", "BattleSceneEventManager"};
}

void AppInitManager::StartApp() {
  if (isStartApp) return;
  GameMessageManager::AddListener(GameMessageType::Game_Restart, Handler::bind<&AppInitManager::OnRestartMsg>(this));
  GameMessageManager::AddListener(GameMessageType::Game_Reload, Handler::bind<&AppInitManager::OnReloadMsg>(this));
  GameMessageManager::AddListener(GameMessageType::StartDownload,
                                  Handler::bind<&AppInitManager::OnStartDownloadMsg>(this));
  engine::Debug::Log("====> InitGlobal");
  engine::Application::set_runInBackground(true);
  InitGui();
  mGameSocket = &GameSocket::getInstance();
  // The SDK callback may come after this manager is gone, so it holds a reference it can test
  // instead of the bare pointer.
  engine::Ref<AppInitManager> self(this);
  // After a restart the SDK is already initialised, so the configuration is requested directly
  // instead of waiting for the callback.
  if (CommonSDKManager::isSDKInit) {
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

engine::Ref<engine::GameObject> AppInitManager::SystemObject(const std::string& tag, const std::string& name) {
  // An object already in the scene is reused, so a template is instantiated just when the tag
  // finds nothing. A missing template throws, since the start cannot go on without it.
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
  // Looked up among this object's children, not by tag. When one is found, managerObject is not
  // assigned here, and so QuiteApp does not destroy that child through it.
  if (!root->Find("GameManager")) {
    auto tpl = engine::Resources::Load<engine::GameObject>("Prefab/System/GameManager");
    if (!tpl) throw OmbrelClient::Utils::NotFoundException("Prefab/System/GameManager");
    managerObject = engine::Instantiate(tpl);
    managerObject->set_name("GameManager");
    managerObject->transform()->SetParent(root);
  }
  // Stored even when the counter is switched off, so QuiteApp also removes one that the scene
  // brought along.
  fpsObject = engine::GameObject::FindWithTag("FPSCounter");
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

void AppInitManager::GetGameConfig() {
  // The web configuration reads "game_config.json" and continues with the
  // server configuration request; it lands with the resource subsystem.
  if (auto web = facade().GetManager<WebManager>()) web->LoadFromLocal(engine::Ref<AppInitManager>(this));
}

// Finishes at once without a step; co_return is what makes the empty body a coroutine.
engine::Routine AppInitManager::CheckNeedHotFix() { co_return; }

engine::Routine AppInitManager::OnCheckFinished() {
  GameMessageManager::SendMsg(GameMessageType::StartGameInit, {});
  co_yield engine::WaitForEndOfFrame{};
}

void AppInitManager::InitDataFinished() {
  engine::Debug::Log("====>> OnStartLuaFinished!");
  // The Lua managers must exist before GameInitFinished announces that the initialisation is done.
  CreateManager();
  StartCoroutine(GameInitFinished());
}

void AppInitManager::CreateManager() {
  for (const char* m : kLuaManagers) OmbrelScript::Util::CallMethod(m, "SingletonCreate");
  engine::Debug::Log("-----------> CreateManager OK !!");
}

void AppInitManager::DestroyManager() {
  engine::Debug::Log("-----------> DestroyManager !!");
  for (const char* m : kLuaManagers) OmbrelScript::Util::CallMethod(m, "SingletonDestroy");
}

engine::Routine AppInitManager::GameInitFinished() {
  GameMessageManager::SendMsg(GameMessageType::GameInitFinished, {});
  GameMessageManager::SendMsg(GameMessageType::GameInitFinishedForTest, {});
  co_yield engine::WaitForEndOfFrame{};
  // StartMain waits for another end of frame, so two such waits lie between the messages and the
  // login call.
  StartCoroutine(StartMain());
}

engine::Routine AppInitManager::StartMain() {
  co_yield engine::WaitForEndOfFrame{};
  OmbrelScript::Util::CallMethod("Game", "CommonSDKLogin", {engine::Variant(viewObject), engine::Variant(cameraObject)});
}

// Delivered by name: the text must match the message registered for Main in RegisterCoreTypes. The
// same holds for "Reload_Main".
void AppInitManager::Restart() { gameObject()->SendMessage("Restart_Main"); }
void AppInitManager::Reload() { gameObject()->SendMessage("Reload_Main"); }

void AppInitManager::OnRestartMsg(const std::shared_ptr<MobaMessage>& msg) {
  if (!msg) return;
  if (CommonSDKManager::isSDKLogin) CommonSDKManager::logout();
  // Removed before the restart begins, so a second request does not start the sequence again. The
  // handler is rebuilt from the same method and object to match the one added.
  GameMessageManager::RemoveListener(GameMessageType::Game_Restart, Handler::bind<&AppInitManager::OnRestartMsg>(this));
  Restart();
}

void AppInitManager::OnReloadMsg(const std::shared_ptr<MobaMessage>& msg) {
  if (!msg) return;
  GameMessageManager::RemoveListener(GameMessageType::Game_Reload, Handler::bind<&AppInitManager::OnReloadMsg>(this));
  Reload();
}

// The update flow's download start lands with the update subsystem.
void AppInitManager::OnStartDownloadMsg(const std::shared_ptr<MobaMessage>&) {}

void AppInitManager::QuiteApp() {
  if (isQuitApp) return;
  engine::Debug::Log("====> QuiteApp");
  GameMessageManager::RemoveListener(GameMessageType::Game_Restart, Handler::bind<&AppInitManager::OnRestartMsg>(this));
  GameMessageManager::RemoveListener(GameMessageType::Game_Reload, Handler::bind<&AppInitManager::OnReloadMsg>(this));
  GameMessageManager::RemoveListener(GameMessageType::StartDownload,
                                     Handler::bind<&AppInitManager::OnStartDownloadMsg>(this));
  // Calls into Lua, as does the file deletion below, so both must come before lua->Close().
  DestroyManager();
  OmbrelScript::Util::CallMethod("ChatDataTool", "DeleteFiles");
  for (auto* obj : {&viewObject, &cameraObject, &managerObject, &fpsObject})
    if (*obj) engine::DestroyImmediate(*obj);
  if (auto lua = facade().GetManager<OmbrelScript::LuaManager>()) lua->Close();
  // Comes after the objects are destroyed, when their assets are no longer held by them.
  engine::Resources::UnloadUnusedAssets();
  isQuitApp = true;
}

void AppInitManager::OnDestroy() {
  GameSocket::getInstance().Destroy();
  // Does nothing if OnApplicationQuit has already run it; the flags are then cleared so that a
  // later StartApp is not turned away.
  QuiteApp();
  isQuitApp = false;
  isStartApp = false;
  engine::Debug::Log("~AppInitManager was destroyed");
}

}  // namespace OmbrelClient::Framework
