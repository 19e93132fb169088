/*
 * Brings the client up from its scene object, answers static queries about its settings, and runs
 * the coroutines that fetch start-up content or take the client down again. Awake publishes the
 * instance the static accessors read; Start then hands over to AppFacade. The server list is kept
 * as raw text, filled by SetServerlist or the download step and parsed again at each lookup. A
 * restart unloads resources, stops the facade, destroys this object and loads the first scene
 * anew, while a reload keeps this object and only stops and starts the facade.
 */
#include "core/startup/Main.h"

#include <nlohmann/json.hpp>

#include "core/context/ClientContext.h"
#include "core/facade/AppFacade.h"
#include "core/log/LoggerTags.h"
#include "core/settings/GlobalVariables.h"
#include "core/text/StringUtils.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/data/JsonConvert.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UITexture.h"
#include "engine/web/WebRequest.h"
#include "lua_host/AppConst.h"
#include "lua_host/Util.h"
#include "net/CommonSDKManager.h"
#include "resources/ResourceManager.h"
#include "ui/UIEffectMgr.h"
#include "ui/ViewManager.h"
#include "ui/ViewRoot.h"

namespace OmbrelClient::Framework {

using OmbrelClient::Utils::StringUtils;

// ---- static properties ----

std::string Main::useServerIP() { return Instance() ? Instance()->webInfo.serverIP : std::string(); }
std::string Main::useServerPort() { return Instance() ? Instance()->webInfo.serverPort : std::string(); }
std::string Main::WebUrl() { return Instance() ? Instance()->webInfo.webUrl : std::string(); }
std::string Main::PackageType() { return Instance() ? Instance()->webInfo.PackageType : std::string(); }
void Main::set_PackageType(const std::string& value) {
  if (Instance()) Instance()->webInfo.PackageType = value;
}
std::string Main::scriptVersion() { return Instance() ? Instance()->webInfo.tarVersion : std::string(); }
void Main::set_scriptVersion(const std::string& value) {
  if (Instance()) Instance()->webInfo.tarVersion = value;
}
// Without an instance this gives true, where the three switches below give false. With one, a
// mobile platform turns it off whatever isShowLog says.
bool Main::useLog() { return !Instance() || (Instance()->debugInfo.isShowLog && !engine::Application::isMobilePlatform()); }
bool Main::useFPS() { return Instance() && Instance()->debugInfo.isShowFPS; }
bool Main::useMem() { return Instance() && Instance()->debugInfo.isShowMem; }
bool Main::useTestMode() { return Instance() && Instance()->testInfo.isTestMode; }

namespace {
// Turns a missing instance into an exception for the test accessors, which unlike the properties
// above have no fallback value.
Main& Require() {
  if (!Main::Instance().raw()) throw engine::NullReferenceException("Main.Instance is not set");
  return *Main::Instance();
}

std::optional<std::vector<std::string>> SplitList(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return StringUtils::Split(text, ',');
}
}  // namespace

std::string Main::GetTestPlayer() { return Require().testInfo.playerInfo.playerId; }
std::string Main::GetTestHeroes() { return Require().testInfo.playerInfo.herolist; }
std::string Main::GetTestScene() { return Require().testInfo.playerInfo.sceneId; }
// The enum's number is handed out: PVE gives 0, PVP gives 1.
int32_t Main::GetTestBattleMode() { return static_cast<int32_t>(Require().testInfo.battleMode); }
std::string Main::GetTestRobot() { return Require().testInfo.enemyInfo.robotId; }
std::string Main::GetTestTargetPlayer() { return Require().testInfo.enemyInfo.playerId; }
std::string Main::GetTestTargetHerolist() { return Require().testInfo.enemyInfo.herolist; }
std::optional<std::vector<std::string>> Main::GetBuffByHit() { return SplitList(Require().testInfo.playerInfo.addBuffToTarget); }
std::optional<std::vector<std::string>> Main::GetHighEffByHit() {
  return SplitList(Require().testInfo.playerInfo.addHighEffToTarget);
}
std::optional<std::vector<std::string>> Main::GetBuffByStart() { return SplitList(Require().testInfo.playerInfo.addBuffToSelf); }
std::optional<std::vector<std::string>> Main::GetHighEffByStart() {
  return SplitList(Require().testInfo.playerInfo.addHighEffToSelf);
}

// Tells whether a caster and skill pass the filter in logInfo. An empty caster or skill filter
// lets everything through on its side, and both sides must pass.
bool Main::CheckDebugSkill(const std::string& casterName, const std::string& skillId) {
  if (!Instance()) return false;
  const LogInfo& log = Instance()->logInfo;
  if (!log.isDebugMode || log.debugMode != DebugLogMode::SKILL) return false;
  const SkillInfo& info = log.skillInfo;
  // rfind with position 0 can match only at the start, so this is a prefix test: filter "her"
  // accepts "hero_a" and "mon" rejects it. An unnamed caster is not filtered.
  if (!info.caster.empty() && !casterName.empty() && casterName.rfind(info.caster, 0) != 0) return false;
  if (info.skillId.empty()) return true;
  auto entries = StringUtils::Split(info.skillId, ',');
  if (entries.empty()) return true;
  for (auto& e : entries) {
    // An entry that fails the check accepts at once, whatever the skill: with "1,,2" and skill "3"
    // the walk passes "1" and ends with true at the empty entry.
    if (!StringUtils::CheckValid(e)) return true;
    if (!skillId.empty() && e == skillId) return true;
  }
  return false;
}

// These values live outside the scene object, so destroying it during a restart would not reset
// them; RestartStep calls this for that reason.
void Main::ResetGameSetting() {
  GlobalVariables::needCheckUpdate() = true;
  GlobalVariables::prefabChapter() = 1;
  GlobalVariables::prefabLevel() = 1;
  GlobalVariables::mark() = true;
  GlobalVariables::WhenLogin() = 0;
  GlobalVariables::Arena_WhenGetCooltime() = 0;
  GlobalVariables::Shop_WhenGetItems_1() = 0;
  GlobalVariables::Shop_WhenGetItems_2() = 0;
  GlobalVariables::Shop_WhenGetItems_3() = 0;
  GlobalVariables::Shop_WhenGetItems_4() = 0;
  GlobalVariables::Shop_WhenGetItems_5() = 0;
  GlobalVariables::Shop_WhenGetItems_6() = 0;
  GlobalVariables::Shop_WhenGetItems_7() = 0;
  GlobalVariables::PropertySkillTime() = 0;
}

// The text is stored unparsed, so a malformed list shows only in GetServerHostAndPort. A non-empty
// text also keeps ServerListStep from making a request.
void Main::SetServerlist(const std::string& text) { json_Serverlist() = text; }

namespace {
// The address without its file name, as the transfer errors name it.
std::string WithoutFileName(const std::string& url) { return url.substr(0, url.find_last_of('/') + 1); }
}  // namespace

void Main::StartGetServerList(bool isNeedCall) { StartCoroutine(ServerListStep(isNeedCall)); }

engine::Routine Main::ServerListStep(bool isNeedCall) {
  if (json_Serverlist().empty()) {
    // WebUrl() has to end in "/", since nothing is put between it and "serverlist".
    const std::string url = WebUrl() + "serverlist" + "/" + OmbrelClient::Utils::AppConst::groupBase() + "/serverlist.txt";
    auto request = engine::WebRequest::Get(url);
    co_yield std::static_pointer_cast<engine::AsyncOperation>(request);
    // On failure the list stays empty and the callback is skipped, so a later call makes the
    // request again.
    if (!request->error().empty()) {
      engine::Debug::LogError(WithoutFileName(url) + "下载文件Serverlist，错误: " + request->error());
      co_return;
    }
    json_Serverlist() = request->text();
  }
  // Reached for a list already known as well as for a fresh one, so the caller gets its callback
  // even when nothing was downloaded.
  if (isNeedCall) CommonSDKManager::OnCallBack(3, json_Serverlist());
}

void Main::GetAnnouncement() { StartCoroutine(AnnouncementStep()); }

// Unlike the server list, the text is not kept: each call downloads it again. After a transfer
// error the script is not called, so its notice stays as it was.
engine::Routine Main::AnnouncementStep() {
  const std::string url = WebUrl() + "serverlist/" + OmbrelClient::Utils::AppConst::groupBase() + "/announcement.txt";
  auto request = engine::WebRequest::Get(url);
  co_yield std::static_pointer_cast<engine::AsyncOperation>(request);
  if (!request->error().empty()) {
    engine::Debug::LogError(WithoutFileName(url) + "下载文件Announcement，错误: " + request->error());
    co_return;
  }
  OmbrelScript::Util::CallMethod("NoticeViewCtrl", "SetNoticeContent", {engine::Variant(request->text())});
}

void Main::GetLoginBg(const engine::Ref<engine::UITexture>& texture) {
  StartCoroutine(BackgroundStep(texture, "login_bg.png"));
}

void Main::GetDownBg(const engine::Ref<engine::UITexture>& texture) {
  StartCoroutine(BackgroundStep(texture, "download.png"));
}

// Both parameters are taken by value because the coroutine frame must own them: a reference to the
// caller's argument could dangle once the routine has been suspended.
engine::Routine Main::BackgroundStep(engine::Ref<engine::UITexture> texture, std::string file) {
  const std::string path = engine::Application::streamingAssetsPath() + "/" + file;
  if (engine::Application::platform() == engine::RuntimePlatform::Android) {
    // The packaged content lies inside the application package: the web loader reads it.
    auto request = engine::WebRequest::Get(path);
    co_yield std::static_pointer_cast<engine::AsyncOperation>(request);
    // The widget is tested after the wait, as it can be destroyed while the request is running.
    if (request->isDone() && texture) texture->mainTexture = request->texture();
  } else {
    // The read stands outside the try block on purpose of scope: only undecodable bytes get the
    // substitute texture below, while a read error leaves the routine before the widget is
    // touched.
    std::vector<uint8_t> bytes = engine::FileSystem::ReadAllBytes(path);
    engine::Ref<engine::Texture2D> image;
    try {
      image = engine::Texture2D::FromImage(file, std::move(bytes));
    } catch (const engine::FormatException& e) {
      engine::Debug::LogError(path + ": " + e.what());
      image = engine::New<engine::Texture2D>(file, 2048, 1024);
    }
    if (texture) texture->mainTexture = image;
  }
  // On the disk path this is the first suspension, so the texture is already set when GetLoginBg
  // or GetDownBg returns.
  co_yield engine::WaitForNextFrame{};
}

std::string Main::GetServerHostAndPort(const std::string& serverId) {
  // The ordered variant keeps the entries in document order; the plain json type sorts by key,
  // which could change which of two servers with the same "groupid" comes first.
  nlohmann::ordered_json list;
  try {
    list = engine::ParseOrderedJsonText(json_Serverlist(), "");
  } catch (const engine::FormatException& e) {
    // Thrown again as the same type, so callers catch one exception for bad text and the message
    // still says which text was bad.
    throw engine::FormatException(std::string("server list is no JSON: ") + e.what());
  }
  if (!list.is_object()) throw engine::FormatException("server list is no JSON object");
  // Lets numbers and strings compare alike: 7001 and "7001" both become 7001. Strings avoid
  // dump(), which would keep their quotes.
  auto text = [](const nlohmann::ordered_json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
  // Every entry walked must carry "groupid", and the one that matches its
  // "host" and "port": a missing member is an error for the caller, never a
  // silent empty part of the answer.
  for (auto& entry : list.items()) {
    // Named references: clang before 16 cannot capture structured bindings in a lambda.
    const std::string& key = entry.key();
    const nlohmann::ordered_json& server = entry.value();
    if (!server.is_object()) throw engine::InvalidCastException("server list entry \"" + key + "\" is no object");
    auto member = [&](const char* name) {
      auto it = server.find(name);
      if (it == server.end()) throw engine::FormatException("server list entry \"" + key + "\" has no \"" + name + "\"");
      return text(*it);
    };
    const std::string group = member("groupid");
    if (group != serverId) continue;
    const std::string host = member("host");
    const std::string port = member("port");
    // The separators are written even around empty parts, so a match with empty host and port
    // gives "##1" and stays distinct from the "" of no match.
    return host + "#" + port + "#" + group;
  }
  return "";
}

// ---- lifecycle ----

void Main::Awake() {
  // Must come first: set_PackageType below writes through Instance() and does nothing while it is
  // unset.
  Instance() = engine::Ref<Main>(this);
  engine::DontDestroyOnLoad(gameObjectRef());
  if (auto tpl = engine::Resources::Load<engine::GameObject>("Prefab/System/LoggerTags"))
    if (auto tags = tpl->GetComponent<OmbrelClient::Utils::LoggerTags>()) tags->Apply();
  if (auto helper = engine::GameObject::Find("ViewRootHelper")) engine::Destroy(helper);
  ClientLogger::Level() = ClientLogger::LogLevel::Error;
  // Replaces whatever package type the scene object carried.
  set_PackageType("/release");
  engine::Input::set_multiTouchEnabled(debugInfo.multiTouchEnable);
}

void Main::Start() { AppFacade::StartUp(); }

// ---- restart ----

void Main::Restart_Main() {
  engine::Debug::Log("====>Restart !!");
  StartCoroutine(RestartStep());
}

// Views and effects are closed before the resources are unloaded, and the facade is still running
// here because its ResourceManager does the unloading.
engine::Routine Main::RestartStep() {
  co_yield engine::WaitForEndOfFrame{};
  ViewManager::CloseAll();
  UIEffectMgr::Instance()->SingletonDestroy();
  ResetGameSetting();
  ViewRoot::Instance().reset();
  co_yield engine::WaitForEndOfFrame{};
  // The callback may run after this routine has ended, so it holds its own reference and tests it
  // before going on.
  engine::Ref<Main> self(this);
  if (auto res = AppFacade::Instance().GetManager<OmbrelClient::Resource::ResourceManager>()) {
    res->UnLoadAll(true, [self] {
      if (self) self->OnUnloadFinished();
    });
  } else {
    // With no resource manager there is nothing to unload, and the sequence continues directly.
    OnUnloadFinished();
  }
}

// Both branches of RestartStep meet here. Stopping the facade any earlier would take away the
// manager that performs the unload.
void Main::OnUnloadFinished() {
  AppFacade::Stop();
  StartCoroutine(DestroyStep());
}

engine::Routine Main::DestroyStep() {
  co_yield engine::WaitForSeconds(0.1f);
  // This object survives scene loads, so it has to be destroyed explicitly or it would remain
  // beside the one "StartLua" brings. Keep both calls in one step: the routine runs on the object
  // being destroyed.
  engine::Destroy(gameObjectRef());
  engine::SceneManager::LoadScene("StartLua");
}

// ---- reload ----

void Main::Reload_Main() {
  ViewManager::FlushViewsInLastScene();
  ViewManager::CloseAll();
  engine::Debug::Log("====>Reload !!");
  engine::GameObject* root = gameObject();
  for (auto& c : engine::AllActiveComponents()) {
    // Looking at transforms alone visits each game object once, however many components it has.
    auto* t = dynamic_cast<engine::Transform*>(c.get());
    if (!t) continue;
    engine::GameObject* go = t->gameObject();
    engine::Transform* parent = t->parentRaw();
    // Spares this object and its direct children; the test looks one level up and no further.
    if (go == root || (parent && parent->gameObject() == root)) continue;
    engine::Destroy(engine::Ref<engine::GameObject>(go));
  }
  StartCoroutine(ReloadStep());
}

// The waits place the Destroy calls of Reload_Main, the stop and the new start in separate steps,
// 0.1 seconds apart.
engine::Routine Main::ReloadStep() {
  co_yield engine::WaitForSeconds(0.1f);
  AppFacade::Stop();
  co_yield engine::WaitForSeconds(0.1f);
  AppFacade::StartUp();
}

namespace {
// Main's class-wide fields, one set per client.
struct MainStatics : ClientContext::Part {
  engine::Ref<Main> Instance;
  // Empty means not known yet, which is what ServerListStep tests before it makes a request.
  std::string json_Serverlist;
};
MainStatics& MainStaticsOf() { return ClientContext::Of<MainStatics>(); }
}  // namespace

engine::Ref<Main>& Main::Instance() { return MainStaticsOf().Instance; }
std::string& Main::json_Serverlist() { return MainStaticsOf().json_Serverlist; }

}  // namespace OmbrelClient::Framework
