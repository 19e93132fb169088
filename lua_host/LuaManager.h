#pragma once
// LuaManager: the facade's front to the Lua state ("LuaManager"). It owns one
// LuaBindingManager and forwards to it; calls into Lua by name give no results
// while no state runs. Lua errors inside called functions reach the caller as
// engine::lua::LuaError.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/facade/Manager.h"
#include "engine/base/Variant.h"

namespace engine::lua {
class LuaFunction;
class LuaState;
class LuaTable;
}  // namespace engine::lua

namespace OmbrelScript {

class LuaBindingManager;

class LuaManager : public OmbrelClient::Framework::Manager {
 public:
  std::shared_ptr<LuaBindingManager> lbm;  // made when the component wakes

  // Makes the binding manager and logs "====> LuaManager.InitStart !!".
  void Awake() override;

  // Builds the state and runs the entry module; finishCallback runs before the
  // call returns. A failing entry file raises LuaError (the callback does not run).
  void StartLua(std::function<void()> finishCallback);
  // Runs a Lua file through the loader (".lua" appended to a name without
  // extension) / Lua text (chunk "LuaState.DoString"); the chunk's results.
  std::vector<engine::Variant> DoFile(const std::string& filename);
  std::vector<engine::Variant> DoString(const std::string& str);
  // A full collection of the state.
  void LuaGC();
  // Closes the state (LuaBindingManager::Destroy).
  void Close();

  // The function at the dotted path, looked up on every call: its results;
  // none for a missing function.
  std::vector<engine::Variant> CallFunction(const std::string& funcName, const std::vector<engine::Variant>& args = {});
  // CallFunction, telling none (no state, or no function at the path) from a
  // function that returned nothing.
  std::optional<std::vector<engine::Variant>> TryCallFunction(const std::string& funcName,
                                                              const std::vector<engine::Variant>& args = {});
  // Runs the module file first when its table is missing or has length 0,
  // then calls module.func; the results are dropped.
  void CallFunctionT(const std::string& module, const std::string& func, const std::vector<engine::Variant>& args = {});
  void CallViewFunc(const std::string& module, const std::string& func, const std::vector<engine::Variant>& args = {});
  void CallControlFunc(const std::string& module, const std::string& func,
                       const std::vector<engine::Variant>& args = {});

  // A global ("name") or field b of the global table a ("a.b"; pieces after
  // the second are ignored); null when absent.
  engine::Variant GetVariable(const std::string& varName);
  // The global table at the dotted path, or null.
  std::shared_ptr<engine::lua::LuaTable> GetTable(const std::string& module);
  std::shared_ptr<engine::lua::LuaTable> CreateNewTable();

  // The running state, or null.
  engine::lua::LuaState* state() const;

 private:
  // The function each name found last, held so that the next lookup of the
  // name finds its handle instead of making one and dropping it per call. The
  // lookup still runs every call: a function replaced in Lua is seen.
  std::unordered_map<std::string, std::shared_ptr<engine::lua::LuaFunction>> lastFound_;
};

}  // namespace OmbrelScript
