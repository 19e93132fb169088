#include "engine/lua/Registry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "lua_host/AppConst.h"
#include "lua_host/CBattleMessageManager.h"
#include "lua_host/CEntityMessageManager.h"
#include "lua_host/CGameMessageManager.h"
#include "lua_host/CUIMessageManager.h"
#include "lua_host/CWebMessageManager.h"
#include "lua_host/LuaBehaviour.h"
#include "lua_host/LuaManager.h"
#include "lua_host/LuaTimerManager.h"
#include "lua_host/Registration.h"
#include "lua_host/TimerManager.h"
#include "lua_host/Util.h"

namespace OmbrelScript {

using engine::Variant;
using engine::lua::LuaFunction;
using OmbrelClient::Utils::AppConst;

namespace {

// Util.CallMethod as Lua sees it: nil when there is no module name, no Lua
// manager or no such function; otherwise the array of the function's results.
Variant CallMethodFromLua(const std::string& module, const std::string& func, const std::vector<Variant>& args) {
  auto results = Util::TryCallMethod(module, func, args);
  return results ? Variant(std::move(*results)) : Variant();
}

void RegisterUtil(engine::lua::Registry& r) {
  using GoRef = engine::Ref<engine::GameObject>;
  using TrRef = engine::Ref<engine::Transform>;
  r.Class<Util>("OmbrelScript.Util")
      .StaticMethod("CheckEnvironment", &Util::CheckEnvironment)
      .StaticMethod("CallMethod", &CallMethodFromLua)
      .StaticMethod("CallMethodT", &Util::CallMethodT)
      .StaticMethod("CallViewFunc", &Util::CallViewFunc)
      .StaticMethod("CallControlFunc", &Util::CallControlFunc)
      .StaticMethod("GetVariable", &Util::GetVariable)
      .StaticMethod("SetVariable", &Util::SetVariable)
      .StaticMethod("LuaInt", &Util::LuaInt)
      .StaticMethod("LuaFloat", &Util::LuaFloat)
      .StaticMethod("LuaBool", &Util::LuaBool)
      .StaticMethod("LuaString", &Util::LuaString)
      .StaticMethod("LuaIntArray",
                    [](const Variant& param) -> Variant {
                      auto values = Util::LuaIntArray(param);
                      if (!values) return {};
                      engine::VariantArray out(values->begin(), values->end());
                      return Variant(std::move(out));
                    })
      .StaticMethod("Int", &Util::Int)
      .StaticMethod("Float", &Util::Float)
      .StaticMethod("Long", &Util::Long)
      .StaticMethod("LogDevice", &Util::LogDevice)
      .StaticMethod("Random", static_cast<int32_t (*)(int32_t, int32_t)>(&Util::Random))
      .StaticMethod("Random", static_cast<float (*)(float, float)>(&Util::Random))
      .StaticMethod("Uid", &Util::Uid)
      .StaticMethod("GetTime", &Util::GetTime)
      .StaticMethod("Child", static_cast<GoRef (*)(const GoRef&, const std::string&)>(&Util::Child))
      .StaticMethod("Child", static_cast<GoRef (*)(const TrRef&, const std::string&)>(&Util::Child))
      .StaticMethod("Peer", static_cast<GoRef (*)(const GoRef&, const std::string&)>(&Util::Peer))
      .StaticMethod("Peer", static_cast<GoRef (*)(const TrRef&, const std::string&)>(&Util::Peer))
      .StaticMethod("md5", &Util::md5)
      .StaticMethod("md5file", &Util::md5file)
      .StaticMethod("ClearChild", &Util::ClearChild)
      .StaticMethod("ClearMemory", &Util::ClearMemory)
      .StaticMethod("AddComponent", &Util::AddComponent)
      .StaticMethod("GetGameObjectPath", &Util::GetGameObjectPath)
      .StaticMethod("AddClick", &Util::AddClick)
      .StaticMethod("ShowGuideView", &Util::ShowGuideView)
      .StaticMethod("IsMousePosOnUI", &Util::IsMousePosOnUI);
}

void RegisterLuaManager(engine::lua::Registry& r) {
  r.Class<LuaManager>("OmbrelScript.LuaManager")
      .Method("StartLua",
              [](LuaManager& m, std::shared_ptr<LuaFunction> finish) {
                m.StartLua([finish] {
                  if (finish && !finish->IsNull()) finish->Call({});
                });
              })
      .Method("DoFile", &LuaManager::DoFile)
      .Method("DoString", &LuaManager::DoString)
      .Method("LuaGC", &LuaManager::LuaGC)
      .Method("Close", &LuaManager::Close)
      .Method("CallFunction", &LuaManager::CallFunction)
      .Method("CallFunctionT", &LuaManager::CallFunctionT)
      .Method("CallViewFunc", &LuaManager::CallViewFunc)
      .Method("CallControlFunc", &LuaManager::CallControlFunc)
      .Method("GetVariable", &LuaManager::GetVariable)
      .Method("GetTable", &LuaManager::GetTable)
      .Method("CreateNewTable", &LuaManager::CreateNewTable);
}

// The build constants as read-only properties: a plain value in the class
// table could be overwritten from Lua.
int32_t LuaByteModeFlag() { return AppConst::LuaByteMode ? 1 : 0; }
int32_t CompressBundleFlag() { return AppConst::CompressBundle ? 1 : 0; }
int32_t TimerIntervalValue() { return AppConst::TimerInterval; }
int32_t GameFrameRateValue() { return AppConst::GameFrameRate; }

void RegisterAppConst(engine::lua::Registry& r) {
  r.Class<AppConst>("OmbrelClient.Utils.AppConst")
      .StaticProperty("LuaByteMode", &LuaByteModeFlag)
      .StaticProperty("CompressBundle", &CompressBundleFlag)
      .StaticProperty("TimerInterval", &TimerIntervalValue)
      .StaticProperty("GameFrameRate", &GameFrameRateValue)
      .StaticField("AppName", &AppConst::AppName)
      .StaticField("LuaTempDir", &AppConst::LuaTempDir)
      .StaticField("BundleExtName", &AppConst::BundleExtName)
      .StaticField("PrefabExtName", &AppConst::PrefabExtName)
      .StaticField("AppPrefix", &AppConst::AppPrefix)
      .StaticField("hotfixFileName", &AppConst::hotfixFileName)
      .StaticField("bundleFileName", &AppConst::bundleFileName)
      .StaticField("bundleAllFileName", &AppConst::bundleAllFileName)
      .StaticField("dataVersionFileName", &AppConst::dataVersionFileName)
      .StaticField("clientVersionFileName", &AppConst::clientVersionFileName)
      .StaticField("serverListFileName", &AppConst::serverListFileName)
      .StaticField("announcementFileName", &AppConst::announcementFileName)
      .StaticField("forceupdateFileName", &AppConst::forceupdateFileName)
      .StaticField("gameResFileName", &AppConst::gameResFileName)
      .StaticField("quillonFileName", &AppConst::quillonFileName)
      .StaticField("quillonPackageFileName", &AppConst::quillonPackageFileName)
      .StaticField("webserver", &AppConst::webserver)
      .StaticProperty("outputPath", &AppConst::outputPath, &AppConst::set_outputPath)
      .StaticProperty("md5FilePath", &AppConst::md5FilePath, &AppConst::set_md5FilePath)
      .StaticProperty("mixDir", &AppConst::mixDir, &AppConst::set_mixDir)
      .StaticField("UserId", &AppConst::UserId)
      .StaticField("SocketPort", &AppConst::SocketPort)
      .StaticField("SocketAddress", &AppConst::SocketAddress)
      .StaticField("clientVersion", &AppConst::clientVersion)
      .StaticField("dataVerison", &AppConst::dataVerison)
      .StaticField("rootUrl", &AppConst::rootUrl)
      .StaticField("bundleName", &AppConst::bundleName)
      .StaticField("groupBase", &AppConst::groupBase)
      .StaticProperty("FrameworkRoot", &AppConst::FrameworkRoot);
}

using Subscriptions = std::vector<std::shared_ptr<CachedListen>>;

// The subscription lists are read-only from Lua: a copy of the entries.
void RegisterCachedListen(engine::lua::Registry& r) {
  r.Class<CachedListen>("OmbrelScript.CachedListen")
      .Property("code", [](const CachedListen& c) { return c.code; })
      .Property("callbackLuaFunction", [](const CachedListen& c) { return c.callbackLuaFunction; })
      .Property("caller", [](const CachedListen& c) { return c.caller; });
}

template <class Bridge>
engine::lua::ClassBuilder<Bridge> RegisterBridge(engine::lua::Registry& r, const std::string& path) {
  return r.Class<Bridge>(path)
      .StaticMethod("AddListener", &Bridge::AddListener)
      .StaticMethod("AddListenerForClassFunction", &Bridge::AddListenerForClassFunction)
      .StaticMethod("RemoveListener", &Bridge::RemoveListener)
      .StaticMethod("RemoveListenerForClassFunction", &Bridge::RemoveListenerForClassFunction)
      .StaticMethod("RemoveAllCachedListenMessage", &Bridge::RemoveAllCachedListenMessage)
      .StaticProperty("cachedListen", [] { return Bridge::cachedListen().entries(); });
}

void RegisterBusBridges(engine::lua::Registry& r) {
  RegisterCachedListen(r);
  RegisterBridge<CBattleMessageManager>(r, "OmbrelScript.CBattleMessageManager")
      .StaticMethod("SendMsg", &CBattleMessageManager::SendMsg);
  RegisterBridge<CEntityMessageManager>(r, "OmbrelScript.CEntityMessageManager")
      .StaticMethod("SendMsg", &CEntityMessageManager::SendMsg);
  RegisterBridge<CGameMessageManager>(r, "OmbrelScript.CGameMessageManager")
      .StaticMethod("SendMsg", &CGameMessageManager::SendMsg);
  RegisterBridge<CUIMessageManager>(r, "OmbrelScript.CUIMessageManager")
      .StaticMethod("SendMsg", static_cast<void (*)(int32_t, const Variant&)>(&CUIMessageManager::SendMsg))
      .StaticMethod("SendMsg", static_cast<void (*)(int32_t, const Variant&, float)>(&CUIMessageManager::SendMsg));
  using W = CWebMessageManager;
  r.Class<W>("OmbrelScript.CWebMessageManager")
      .StaticMethod("RegistMessage", &W::RegistMessage)
      .StaticMethod("AddListener_view", &W::AddListener_view)
      .StaticMethod("AddListener_viewForClassFunction", &W::AddListener_viewForClassFunction)
      .StaticMethod("AddListener_model", &W::AddListener_model)
      .StaticMethod("RemoveListener_view", &W::RemoveListener_view)
      .StaticMethod("RemoveListener_viewForClassFunction", &W::RemoveListener_viewForClassFunction)
      .StaticMethod("RemoveListener_model", &W::RemoveListener_model)
      .StaticMethod("RemoveAllCachedListenMessage", &W::RemoveAllCachedListenMessage)
      .StaticProperty("cachedListen", []() -> Subscriptions { return W::cachedListen().entries(); })
      .StaticProperty("cachedViewListen", []() -> Subscriptions { return W::cachedViewListen().entries(); })
      .StaticProperty("cachedModelListen", []() -> Subscriptions { return W::cachedModelListen().entries(); });
}

void RegisterLuaBehaviour(engine::lua::Registry& r) {
  r.Class<LuaBehaviour>("OmbrelScript.LuaBehaviour")
      .Field("luaModelName", &LuaBehaviour::luaModelName)
      .Method("AddFunc", &LuaBehaviour::AddFunc)
      .Method("ClearClick", &LuaBehaviour::ClearClick);
}

void RegisterTimers(engine::lua::Registry& r) {
  using L = LuaTimerManager;
  using Info = L::LuaTimerInfo;
  r.Class<Info>("OmbrelScript.LuaTimerManager.LuaTimerInfo")
      .Constructor<std::shared_ptr<LuaFunction>, float>()
      .Field("uuid", &Info::uuid)
      .Field("interval", &Info::interval)
      .Field("stop", &Info::stop)
      .Field("delete", &Info::delete_)
      .Field("luaFunc", &Info::luaFunc)
      .Field("loop", &Info::loop);
  r.Class<L>("OmbrelScript.LuaTimerManager")
      .StaticProperty("Instance", &L::Instance)
      .StaticProperty("objects", [] { return L::objects(); })
      .StaticField("uuid", &L::uuid)
      .Field("timerNum", &L::timerNum)
      .StaticMethod("CreateTimerEvent", &L::CreateTimerEvent)
      .StaticMethod("CreateTimerEventByLuaFunction", &L::CreateTimerEventByLuaFunction)
      .StaticMethod("StopTimerEvent", &L::StopTimerEvent)
      .StaticMethod("ResumeTimerEvent", &L::ResumeTimerEvent)
      .StaticMethod("RemoveTimerEvent", &L::RemoveTimerEvent)
      .StaticMethod("StopAll", &L::StopAll);

  r.Class<TimerInfo>("OmbrelScript.TimerInfo")
      .Constructor<std::string, engine::Ref<engine::Object>>()
      .Field("tick", &TimerInfo::tick)
      .Field("stop", &TimerInfo::stop)
      .Field("delete", &TimerInfo::delete_)
      .Field("target", &TimerInfo::target)
      .Field("className", &TimerInfo::className);
  r.Class<TimerManager>("OmbrelScript.TimerManager")
      .Property("Interval", &TimerManager::Interval, &TimerManager::set_Interval)
      .Field("objects", &TimerManager::objects)
      .Method("StartTimer", &TimerManager::StartTimer)
      .Method("StopTimer", &TimerManager::StopTimer)
      .Method("AddTimerEvent", &TimerManager::AddTimerEvent)
      .Method("RemoveTimerEvent", &TimerManager::RemoveTimerEvent)
      .Method("StopTimerEvent", &TimerManager::StopTimerEvent)
      .Method("ResumeTimerEvent", &TimerManager::ResumeTimerEvent)
      .Method("Run", &TimerManager::Run);
}

}  // namespace

void RegisterLuaHostLuaTypes(engine::lua::Registry& r) {
  RegisterUtil(r);
  RegisterLuaManager(r);
  RegisterAppConst(r);
  RegisterBusBridges(r);
  RegisterTimers(r);
  RegisterLuaBehaviour(r);
}

}  // namespace OmbrelScript
