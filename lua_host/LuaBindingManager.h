#pragma once
// LuaBindingManager: the owner of the running Lua state. Its load sequence
// makes a new loader and a new state, opens the codec and JSON modules,
// registers the native classes, runs the entry file "Lobby", every file of the
// script folder "/Model/" and the entry function "Main" (called with this
// manager), fetches the table "lobby" and the dispatchers "CallView" and
// "CallControl", hands the state to the Lua panel manager (coroutines) and the
// looper (frame events) and runs the completion action, all inside one call.
// Main thread only; calls into Lua re-enter freely.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/SharedObject.h"
#include "engine/base/Variant.h"

namespace engine::lua {
class Registry;
class LuaState;
class LuaFunction;
class LuaTable;
class LuaLooper;
class LuaCoroutineRunner;
}  // namespace engine::lua

namespace OmbrelScript {

class LuaLoader;

class LuaBindingManager : public engine::SharedObject, public std::enable_shared_from_this<LuaBindingManager> {
 public:
  static inline const std::string LUA_CALL_VIEW_FUNC = "CallView";
  static inline const std::string LUA_CALL_CONTROL_FUNC = "CallControl";

  // The manager of the running state; set by Create and never cleared (one
  // per client: ClientContext).
  static std::shared_ptr<LuaBindingManager>& Instance();
  // CallLuaFunction's cache of function handles by dotted name; released and
  // emptied at every load and at Destroy.
  static std::map<std::string, std::shared_ptr<engine::lua::LuaFunction>>& functions();
  // The client's Lua classes, declared on every state a load makes after the
  // engine's own. Given once for the process by the client's registration
  // list (registration/ClientRegistration.h), the same for every client;
  // null declares the engine's classes only.
  using LuaTypes = void (*)(engine::lua::Registry& r);
  static inline LuaTypes clientLuaTypes = nullptr;
  // The script folders whose modules run at start.
  static inline const std::vector<std::string> luaScriptFolder = {"/Model/"};
  // The folders indexed in source mode.
  static inline const std::vector<std::string> luaFilterFolder = {"/Game/",   "/Data/",    "/View/",   "/Controller/",
                                                                  "/Common/", "/Message/", "/Net/",    "/Logic/",
                                                                  "/Manager/", "/Popup/",  "/Guide/"};

  LuaBindingManager() = default;
  ~LuaBindingManager() override;
  LuaBindingManager(const LuaBindingManager&) = delete;
  LuaBindingManager& operator=(const LuaBindingManager&) = delete;

  std::shared_ptr<engine::lua::LuaState> m_l;       // none before the first load and after Destroy
  engine::Ref<engine::lua::LuaLooper> loop;          // on the Lua panel manager's object, reused across reloads
  std::shared_ptr<LuaLoader> loader;                 // made by the latest load
  std::string luaEntryFile = "Lobby";
  std::string luaEntryFunc = "Main";
  std::shared_ptr<engine::lua::LuaTable> luaAppObject;         // global "lobby"
  std::shared_ptr<engine::lua::LuaFunction> luaCallViewFunc;   // global "CallView"
  std::shared_ptr<engine::lua::LuaFunction> luaCallController;  // global "CallControl"
  std::function<void()> initCompleted;                          // run at the end of each load; gone at Destroy

  // Records this manager as Instance, keeps the callback and loads.
  void Create(std::function<void()> callback);
  // The load sequence; also the scripts-only reload entry. The previous state
  // of a reload is let go: it is freed once nothing else holds it (at the
  // next frame when the reload was asked for by its own Lua code), and Destroy
  // closes it if something still does.
  void load_script();
  // The entry file, the script folders and "Main". A failure of the entry file
  // propagates; a failing module of a script folder is logged and skipped.
  void InitLua(engine::lua::LuaState& lua);
  void LoadRecursiveBundles(engine::lua::LuaState& luaState, const std::string& path);
  void LoadRecursiveFiles(engine::lua::LuaState& luaState, const std::string& path);
  // Source mode's module index: emptied, then rebuilt from the filter folders.
  static void ClearCache();
  static void Cache();
  void OpenLibs(engine::lua::LuaState& lua);
  void OpenCJson(engine::lua::LuaState& lua);
  // Panel scripts and Lua coroutines on the Lua panel manager component, and
  // the looper on its object; NullReferenceException when there is none.
  void StartPanel(engine::lua::LuaState& lua);
  void StartLooper(engine::lua::LuaState& lua);
  static void ClearFunctions();
  // Closes the state (and earlier ones still held elsewhere): the dispatchers
  // and cached handles are gone afterwards. Asked for by the state's own Lua
  // code, the close happens at the next frame.
  void Destroy();
  // The client goes (its engine shuts down, after its scenes): every state
  // this manager made is closed, which releases what Lua held.
  void CloseStates();
  bool IsInit() const;
  // Whether folderName is a script folder without its slashes ("Model").
  static bool isCustomFolder(const std::string& folderName);

  // Calls the Lua dispatchers with (moduleName, func, args...); nothing when
  // the dispatcher is missing. Lua errors propagate.
  void CallViewFunc(const std::string& moduleName, const std::string& func, const std::vector<engine::Variant>& args);
  void CallControlFunc(const std::string& moduleName, const std::string& func,
                       const std::vector<engine::Variant>& args);
  static std::vector<engine::Variant> ResetArgs(const std::string& moduleName, const std::string& func,
                                                const std::vector<engine::Variant>& args);
  // The function at the dotted name, cached; no results without a state or a
  // function. A Lua error is logged and raised again.
  static std::vector<engine::Variant> CallLuaFunction(const std::string& funcName,
                                                      const std::vector<engine::Variant>& args);

  // Members reached by no start-up path.
  void StartLua(engine::lua::LuaState& lua);  // runs the script folders
  void reload() { load_script(); }
  // Ignores a none state; otherwise takes it and initialises the panel scripts.
  void set_state(std::shared_ptr<engine::lua::LuaState> state);
  const std::shared_ptr<engine::lua::LuaState>& getLuaState() const { return m_l; }
  static std::vector<uint8_t> DefaultFileLoader(const std::string& filepath);
  void StartMain(engine::lua::LuaState&) {}
  void lua_gc(int) {}
  void GcCollect() {}

 private:
  void RunScriptFolders(engine::lua::LuaState& lua);
  // Drops (closing when asked) a state this manager no longer runs; a state
  // whose Lua code is running is let go at the next frame instead.
  static void LetGo(std::shared_ptr<engine::lua::LuaState> state, bool close);
  // The states of earlier loads, for Destroy to close those still held elsewhere.
  std::vector<std::weak_ptr<engine::lua::LuaState>> earlier_;
  std::shared_ptr<engine::lua::LuaCoroutineRunner> runner_;
};

}  // namespace OmbrelScript
