#pragma once
// Util: native calls into Lua by module and function name, Lua variables and
// tables, the conversions of values that come back from Lua, and small helpers
// for Lua scripts. Every call goes through the LuaManager registered with the
// facade; without one, or without a running state, calls give no results.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Variant.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace lua {
class LuaFunction;
}
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace OmbrelScript {

class LuaManager;

class Util {
 public:
  // Holds the stack-text routine of LogDevice.
  class DebugInfo {
   public:
    // Up to maxFrames frames of the calling stack, innermost first, each
    // "\r\n FileName=... fullname=... function=... FileLineNumber=..."; the
    // native build has no file names or lines (empty and 0).
    static std::string GetStackInfo(int maxFrames = 7);
  };

  // Whether the facade's commands may run: always.
  static bool CheckEnvironment() { return true; }

  // The function's results; nullopt (none) when the module name is empty
  // (logged), there is no Lua manager or the function is not found.
  static std::optional<std::vector<engine::Variant>> TryCallMethod(const std::string& module, const std::string& func,
                                                                   const std::vector<engine::Variant>& args = {});
  // module.func(args...): its results; none for a missing state, module table
  // or function, without a log. An empty module name logs
  // "CallMethod Error : module is None!". Lua errors propagate.
  static std::vector<engine::Variant> CallMethod(const std::string& module, const std::string& func,
                                                 const std::vector<engine::Variant>& args = {});
  // As CallMethod, running the module's file first when its table is missing
  // or has length 0; no results.
  static void CallMethodT(const std::string& module, const std::string& func,
                          const std::vector<engine::Variant>& args = {});
  // The Lua dispatchers CallView / CallControl with (module, func, args...).
  static void CallViewFunc(const std::string& module, const std::string& func,
                           const std::vector<engine::Variant>& args = {});
  static void CallControlFunc(const std::string& module, const std::string& func,
                              const std::vector<engine::Variant>& args = {});

  // LuaManager::GetVariable; null without a LuaManager.
  static engine::Variant GetVariable(const std::string& varName);
  // module[name] = value when the global table module exists.
  static void SetVariable(const std::string& module, const std::string& name, const engine::Variant& value);

  // Conversions of Lua values (null reads as 0, false or ""). A text that
  // does not convert throws FormatException; other kinds InvalidCastException.
  static int32_t LuaInt(const engine::Variant& param);      // to double, then truncated
  static float LuaFloat(const engine::Variant& param);      // to double, then narrowed
  static bool LuaBool(const engine::Variant& param);        // "True"/"False" any case for texts
  static std::string LuaString(const engine::Variant& param);  // numbers in the general format
  // LuaInt of t[1] .. t[#t]; none when param is not a Lua table.
  static std::optional<std::vector<int32_t>> LuaIntArray(const engine::Variant& param);
  static int32_t Int(const engine::Variant& o);  // rounded half to even
  static float Float(const engine::Variant& o);  // rounded to 2 decimals, half to even
  static int64_t Long(const engine::Variant& o);

  // Writes str, "\r\n" and the first seven frames of the call stack (normal entry).
  static void LogDevice(const std::string& str);
  static int32_t Random(int32_t min, int32_t max);  // min included, max excluded
  static float Random(float min, float max);        // both included
  // The text after the last "_"; uid itself without one.
  static std::string Uid(const std::string& uid);
  // Milliseconds since 1970-01-01 00:00 UTC.
  static int64_t GetTime();
  // The object at the "/"-separated path below go (inactive ones too), or none.
  static engine::Ref<engine::GameObject> Child(const engine::Ref<engine::GameObject>& go, const std::string& subnode);
  static engine::Ref<engine::GameObject> Child(const engine::Ref<engine::Transform>& go, const std::string& subnode);
  // The same lookup from the parent of go; none for a root object.
  static engine::Ref<engine::GameObject> Peer(const engine::Ref<engine::GameObject>& go, const std::string& subnode);
  static engine::Ref<engine::GameObject> Peer(const engine::Ref<engine::Transform>& go, const std::string& subnode);
  // MD5 as 32 lower-case hexadecimal digits, of the UTF-8 text / the file's
  // bytes. md5file raises engine::Exception "md5file() fail, error:" + cause.
  static std::string md5(const std::string& source);
  static std::string md5file(const std::string& file);
  // Destroys every child object of go, last to first.
  static void ClearChild(const engine::Ref<engine::Transform>& go);
  // Releases unused assets, then a full Lua collection.
  static void ClearMemory();
  // Adds the component class assembly + "." + classname (registered by that
  // full name); null with an error entry when there is none.
  static engine::Ref<engine::Component> AddComponent(const engine::Ref<engine::GameObject>& go,
                                                      const std::string& assembly, const std::string& classname);
  // 0 outside the editor; in the editor -1 without a complete packaged bundle
  // folder (bundle mode), else -2 without generated binding sources, else 0.
  static int32_t CheckRuntimeFile();
  // "/" and the names from the root object down to obj, joined by "/".
  static std::string GetGameObjectPath(const engine::Ref<engine::GameObject>& obj);
  // Adds to the click event of go's event listener (added when missing) a
  // handler that calls luafuc without arguments; earlier handlers stay. A
  // none object throws NullReferenceException.
  static void AddClick(const engine::Ref<engine::GameObject>& go, const std::shared_ptr<engine::lua::LuaFunction>& luafuc);
  // GuideViewCtrl.Show(guide_id, finishCallback) when the guide step is a
  // forced one (GuideDataTool::CheckIfForceGuide); otherwise nothing.
  static void ShowGuideView(const std::string& guide_id, const engine::Variant& finishCallback);
  // Whether the UI toolkit has a selected object; the position is not looked at.
  static bool IsMousePosOnUI(engine::Vector3 mousePos);

  // The component T on the child at subnode below go; none when either is missing.
  template <class T>
  static engine::Ref<T> Get(const engine::Ref<engine::GameObject>& go, const std::string& subnode);
  template <class T>
  static engine::Ref<T> Get(const engine::Ref<engine::Transform>& go, const std::string& subnode);
  template <class T>
  static engine::Ref<T> Get(const engine::Ref<engine::Component>& go, const std::string& subnode);
  // Destroys every T on go and adds a new one; none for a none object.
  template <class T>
  static engine::Ref<T> Add(const engine::Ref<engine::GameObject>& go);
  template <class T>
  static engine::Ref<T> Add(const engine::Ref<engine::Transform>& go);

  // The client's Lua manager; none before Lua starts.
  static engine::Ref<LuaManager> Manager();

 private:
  static bool CheckModule(const std::string& module);
};

}  // namespace OmbrelScript

#include "lua_host/Util.inl"
