/*
 * Creates, reloads and shuts down the client's Lua state and gives native code its way into Lua
 * functions. Create makes this object the instance and starts load_script, which clears what
 * belonged to the old state, loads the sources and, in the callback, builds a new state, runs the
 * scripts and hooks up the panel manager and looper. The instance, the function cache and the
 * parked states live in LuaHostStatics, one per client. Reloads and Destroy give up a state
 * through LetGo, which puts off closing while that state is running; CloseStates closes at once.
 */
#include "lua_host/LuaBindingManager.h"

#include <chrono>

#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/TextCase.h"
#include "engine/lua/EngineLuaTypes.h"
#include "engine/lua/LuaCoroutineRunner.h"
#include "engine/lua/LuaError.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaLooper.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaTable.h"
#include "engine/platform/FileSystem.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "lua_api/LuaHelper.h"
#include "lua_api/LuaPanel.h"
#include "lua_host/LuaLoader.h"

namespace OmbrelScript {

using engine::Variant;
using engine::lua::LuaError;
using engine::lua::LuaState;
using OmbrelClient::Framework::LuaPanelManager;

namespace {

// The engine's Lua-visible classes, then the client's.
void RegisterNativeClasses(engine::lua::Registry& r) {
  engine::lua::RegisterEngineLuaTypes(r);
  if (LuaBindingManager::clientLuaTypes) LuaBindingManager::clientLuaTypes(r);
}

std::string WithoutSlashes(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '/') out += c;
  return out;
}

// A folder path without trailing slashes, as the listings expect.
std::string TrimSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The Lua host's class-wide state, one per client. When the client goes, the
// running state and those let go but still held close.
struct LuaHostStatics : OmbrelClient::ClientContext::Part {
  std::shared_ptr<LuaBindingManager> instance;
  std::map<std::string, std::shared_ptr<engine::lua::LuaFunction>> functions;
  std::vector<std::pair<std::shared_ptr<LuaState>, bool>> parked;  // let go while running, without a frame loop
  // Function handles are released before the states they came from are closed.
  ~LuaHostStatics() override {
    for (auto& [name, fn] : functions)
      if (fn) fn->Release();
    // The flag stored with each state is not consulted here: the client is going, so all of them
    // close.
    for (auto& [state, close] : parked) state->Close();
    if (instance) instance->CloseStates();
  }
};
LuaHostStatics& Statics() { return OmbrelClient::ClientContext::Of<LuaHostStatics>(); }

}  // namespace

std::shared_ptr<LuaBindingManager>& LuaBindingManager::Instance() { return Statics().instance; }
std::map<std::string, std::shared_ptr<engine::lua::LuaFunction>>& LuaBindingManager::functions() {
  return Statics().functions;
}

LuaBindingManager::~LuaBindingManager() {
  if (loop) loop->Release();
  LetGo(std::move(m_l), false);
}

// With close false this only drops a reference, so other holders, such as CachedListen entries,
// can go on using the state; with close true it is closed as well. A null state just sweeps the
// parked list.
void LuaBindingManager::LetGo(std::shared_ptr<LuaState> state, bool close) {
  // Without a frame loop, states let go while running wait for the next call.
  // After the client has gone (a manager freed late) nothing is parked.
  LuaHostStatics* statics = OmbrelClient::ClientContext::Find() ? &Statics() : nullptr;
  if (statics)
    std::erase_if(statics->parked, [](auto& p) {
      if (p.first->IsRunning()) return false;
      if (p.second) p.first->Close();
      return true;
    });
  if (!state) return;
  if (state->IsRunning()) {
    if (auto* frames = engine::FrameLoop::Current()) {
      // Closing a state from inside its own call would pull it away under the running Lua code.
      // The posted task holds the reference, so the state lasts until the queue runs.
      frames->mainThread().Post([state = std::move(state), close] {
        if (close) state->Close();
      });
    } else if (statics) {
      statics->parked.emplace_back(std::move(state), close);
    }
    return;
  }
  if (close) state->Close();
}

void LuaBindingManager::Create(std::function<void()> callback) {
  // Set before loading, so that Instance() is valid for scripts that call into native code while
  // they load. This object must already be owned by a shared_ptr.
  Instance() = shared_from_this();
  initCompleted = std::move(callback);
  load_script();
}

void LuaBindingManager::load_script() {
  // The cache holds functions of the state about to be replaced; kept, they would send later calls
  // into the old scripts.
  ClearFunctions();
  // The old scripts' bus subscriptions go before the new scripts subscribe.
  OmbrelClient::Framework::LuaHelper::RemoveAllCachedListenMessage();
  loader = std::make_shared<LuaLoader>();
  // Only for loose files: the recorded module paths are cleared first, so none survive from the
  // load before.
  if (!loader->beZip) {
    ClearCache();
    Cache();
  }
  // The new state's file reader shares this loader, so a later reload that replaces the member
  // does not change what this state reads from.
  std::shared_ptr<LuaLoader> reader = loader;
  loader->LoadLua([this, reader] {
    auto state = std::make_shared<LuaState>();
    state->SetFileReader([reader](const std::string& name) { return reader->ReadFile(name); });
    if (m_l) {
      std::erase_if(earlier_, [](const auto& s) { return s.expired(); });
      // Remembered for Destroy, which closes it if something still holds it; expired entries are
      // dropped above at each reload.
      earlier_.push_back(m_l);
      LetGo(std::move(m_l), false);
    }
    // Set before any script runs, because calls such as CallLuaFunction go through m_l.
    m_l = state;
    OpenLibs(*state);
    state->SetTop(0);
    state->Register(&RegisterNativeClasses);
    InitLua(*state);
    StartPanel(*state);
    StartLooper(*state);
    // Runs last, after the entry script, panel scripts and looper are in place; an exception above
    // means it is not called.
    if (initCompleted) initCompleted();
  });
}

void LuaBindingManager::InitLua(LuaState& lua) {
  lua.DoFile(luaEntryFile);
  RunScriptFolders(lua);
  // Looked up after the folders have run, so the entry function may be defined in the entry file
  // or in a folder script.
  auto main = lua.GetFunction(luaEntryFunc);
  if (!main) {
    ClientLogger::Error(engine::FormatComposite("lua entry function is invalid ,funcName {0}", {Variant(luaEntryFunc)}));
    return;
  }
  lua.Call(*main, {Variant(shared_from_this())});
  luaAppObject = lua.GetTable("lobby");
  luaCallController = lua.GetFunction(LUA_CALL_CONTROL_FUNC);
  luaCallViewFunc = lua.GetFunction(LUA_CALL_VIEW_FUNC);
}

void LuaBindingManager::RunScriptFolders(LuaState& lua) {
  for (const std::string& folder : luaScriptFolder) {
    if (loader && loader->beZip) LoadRecursiveBundles(lua, folder);
    else LoadRecursiveFiles(lua, LuaLoader::SourceRoot() + folder);
  }
}

void LuaBindingManager::LoadRecursiveBundles(LuaState& luaState, const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  // For example, "Lua/View/" becomes "luaview.assetbundle".
  const std::string key = engine::ToLowerAscii(WithoutSlashes(path)) + ".assetbundle";
  if (!loader || !loader->bundleDes) {
    ClientLogger::Error("loader.bundleDes is null!");
  } else if (auto group = OmbrelClient::Resource::FindLuaBundle(*loader->bundleDes, key)) {
    for (const std::string& file : group->files) {
      size_t slash = file.find_last_of('/');
      // DoFile gets the bare file name: "view/Login.lua" is run as "Login.lua".
      std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
      try {
        luaState.DoFile(name);
      } catch (const LuaError& e) {
        // A failing script is logged and the next one still runs. Only LuaError is caught here;
        // other exceptions end the loop.
        ClientLogger::Error(name);
        ClientLogger::Error(e.FullText());
      }
    }
  }
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  engine::Debug::Log("LoadRecursiveBundles tour " + key + ": " + engine::ToString(static_cast<int64_t>(ms)));
}

void LuaBindingManager::LoadRecursiveFiles(LuaState& luaState, const std::string& path) {
  std::vector<std::string> folders, files;
  const std::string folder = TrimSlashes(path);
  // A folder that is not there runs nothing, like a bundle missing from the index.
  if (!engine::FileSystem::DirectoryExists(folder)) return;
  LuaLoader::RecursiveDirectory(folder, ".lua", folders, files);
  for (const std::string& file : files) {
    // The length test keeps size() - 4 from wrapping below zero. "Login.lua" passes, "Login.luac"
    // does not.
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".lua") != 0) continue;
    try {
      luaState.DoFile(file);
    } catch (const std::exception& e) {
      ClientLogger::Error(file);
      ClientLogger::Error(e.what());
    }
  }
}

void LuaBindingManager::ClearCache() { LuaLoader::modulePath().clear(); }

void LuaBindingManager::Cache() {
  const std::string root = LuaLoader::SourceRoot();
  for (const std::string& folder : luaFilterFolder) {
    const std::string dir = TrimSlashes(root + folder);
    // A development tree need not have every folder.
    if (engine::FileSystem::DirectoryExists(dir)) LuaLoader::RecordDirectory(dir, ".lua");
  }
}

void LuaBindingManager::OpenLibs(LuaState& lua) {
  lua.OpenAmf3();
  OpenCJson(lua);
}

void LuaBindingManager::OpenCJson(LuaState& lua) { lua.OpenCJson(); }

void LuaBindingManager::StartPanel(LuaState& lua) {
  LuaPanelManager::LoadPanelScripts(&lua);
  auto host = LuaPanelManager::Instance();
  if (!host)
    throw engine::NullReferenceException("LuaBindingManager.StartPanel: no LuaPanelManager in the loaded scenes");
  runner_ = engine::lua::LuaCoroutineRunner::Install(lua, engine::Ref<engine::Behaviour>(host));
}

void LuaBindingManager::StartLooper(LuaState& lua) {
  // The looper component is added once; a reload only points it at the new state.
  if (!loop) {
    auto host = LuaPanelManager::Instance();
    if (!host)
      throw engine::NullReferenceException("LuaBindingManager.StartLooper: no LuaPanelManager in the loaded scenes");
    loop = host->gameObject()->AddComponent<engine::lua::LuaLooper>();
  }
  loop->SetState(&lua);
}

void LuaBindingManager::ClearFunctions() {
  for (auto& [name, fn] : functions())
    if (fn) fn->Release();
  functions().clear();
}

void LuaBindingManager::Destroy() {
  ClientLogger::Info("LuaBindingManager OnDestroy");
  ClearFunctions();
  // No load follows a close: the completion action (which holds its caller) goes too.
  initCompleted = nullptr;
  if (loop) {
    // The looper was given a plain pointer to the state, so it is released before the state goes.
    loop->Release();
    engine::Destroy(loop);
    loop = {};
  }
  // Earlier states of scripts-only reloads that are still held close too.
  for (auto& earlier : earlier_)
    if (auto s = earlier.lock()) LetGo(std::move(s), true);
  earlier_.clear();
  LetGo(std::move(m_l), true);
}

// Closes directly, without LetGo's wait for running code; LuaHostStatics calls it when the client
// goes.
void LuaBindingManager::CloseStates() {
  initCompleted = nullptr;
  for (auto& earlier : earlier_)
    if (auto s = earlier.lock()) s->Close();
  earlier_.clear();
  if (m_l) m_l->Close();
}

bool LuaBindingManager::IsInit() const { return m_l != nullptr; }

// Slashes are dropped from the configured folder but not from the argument: "Lua/View/" matches
// "LuaView", and case counts.
bool LuaBindingManager::isCustomFolder(const std::string& folderName) {
  for (const std::string& folder : luaScriptFolder)
    if (folderName == WithoutSlashes(folder)) return true;
  return false;
}

std::vector<Variant> LuaBindingManager::ResetArgs(const std::string& moduleName, const std::string& func,
                                                  const std::vector<Variant>& args) {
  std::vector<Variant> out;
  out.reserve(args.size() + 2);
  out.emplace_back(moduleName);
  out.emplace_back(func);
  out.insert(out.end(), args.begin(), args.end());
  return out;
}

void LuaBindingManager::CallViewFunc(const std::string& moduleName, const std::string& func,
                                     const std::vector<Variant>& args) {
  // Before InitLua has found the dispatcher, or when the scripts define none, the call is dropped
  // silently.
  if (!luaCallViewFunc || luaCallViewFunc->IsNull()) return;
  luaCallViewFunc->Call(ResetArgs(moduleName, func, args));
}

void LuaBindingManager::CallControlFunc(const std::string& moduleName, const std::string& func,
                                        const std::vector<Variant>& args) {
  if (!luaCallController || luaCallController->IsNull()) return;
  luaCallController->Call(ResetArgs(moduleName, func, args));
}

std::vector<Variant> LuaBindingManager::CallLuaFunction(const std::string& funcName, const std::vector<Variant>& args) {
  auto self = Instance();
  if (!self || !self->m_l) {
    ClientLogger::Info(std::string(self ? "OmbrelScript.LuaBindingManager" : "") + "  123123  " +
                       engine::ToString(self ? self->IsInit() : false));
    return {};
  }
  std::shared_ptr<engine::lua::LuaFunction> fn;
  auto it = functions().find(funcName);
  // A cached handle whose function has been released counts as missing and is looked up again.
  if (it != functions().end() && it->second && !it->second->IsNull()) {
    fn = it->second;
  } else {
    fn = self->m_l->GetFunction(funcName);
    // Only hits are cached, so a function defined later is still found. Once cached, a name keeps
    // its function until it is released or ClearFunctions runs.
    if (fn) functions()[funcName] = fn;
  }
  if (!fn) return {};
  try {
    return fn->Call(args);
  } catch (const std::exception& e) {
    ClientLogger::Error("CallLuaFunction Error,funcName : " + funcName + " \n" + e.what());
    throw;
  }
}

// Runs the script folders again in the given state, without the entry file or entry function.
void LuaBindingManager::StartLua(LuaState& lua) {
  ClientLogger::Info("StartLua : " + engine::ToString(loader ? loader->beZip : true));
  RunScriptFolders(lua);
}

void LuaBindingManager::set_state(std::shared_ptr<LuaState> state) {
  if (!state) return;
  m_l = std::move(state);
  LuaPanelManager::InitPanelScripts();
}

std::vector<uint8_t> LuaBindingManager::DefaultFileLoader(const std::string& filepath) {
  return engine::FileSystem::ReadAllBytes(filepath);
}

}  // namespace OmbrelScript
