/*
 * Forwards by-name calls, file runs and variable reads to the Lua state held by the binding
 * manager. Methods that need the state fetch it through state() on every call and return an empty
 * result when it is null, so callers need no check of their own. The calls by name meet in
 * TryCallFunction, except the view and control calls, which the binding manager handles itself.
 * StartLua has to run before Lua results can be expected, and Close ends that period.
 */
#include "lua_host/LuaManager.h"

#include "core/log/ClientLogger.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaPath.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaTable.h"
#include "lua_host/LuaBindingManager.h"

namespace OmbrelScript {

using engine::Variant;

void LuaManager::Awake() {
  lbm = std::make_shared<LuaBindingManager>();
  ClientLogger::Info("====> LuaManager.InitStart !!");
}

// The pointer is borrowed from the binding manager, so fetch it again for each use instead of
// storing it across a StartLua or Close.
engine::lua::LuaState* LuaManager::state() const {
  if (!lbm || !lbm->m_l || !lbm->m_l->IsOpen()) return nullptr;
  return lbm->m_l.get();
}

void LuaManager::StartLua(std::function<void()> finishCallback) {
  // Covers a start that comes before Awake has made the binding manager.
  if (!lbm) lbm = std::make_shared<LuaBindingManager>();
  lbm->Create(std::move(finishCallback));
}

std::vector<Variant> LuaManager::DoFile(const std::string& filename) {
  auto* L = state();
  return L ? L->DoFile(filename) : std::vector<Variant>{};
}

std::vector<Variant> LuaManager::DoString(const std::string& str) {
  auto* L = state();
  return L ? L->DoString(str, "LuaState.DoString") : std::vector<Variant>{};
}

void LuaManager::LuaGC() {
  if (auto* L = state()) L->FullGC();
}

void LuaManager::Close() {
  // The kept function handles belong to the state, so they are let go before it is destroyed.
  lastFound_.clear();
  if (lbm) lbm->Destroy();
}

std::optional<std::vector<Variant>> LuaManager::TryCallFunction(const std::string& funcName,
                                                                const std::vector<Variant>& args) {
  auto* L = state();
  if (!L) return std::nullopt;
  auto fn = L->GetFunction(funcName);
  if (!fn) {
    // Forgets the handle of a function that has since vanished, so the map does not hold on to it.
    lastFound_.erase(funcName);
    return std::nullopt;
  }
  // A new name starts with a null entry, which differs from fn and is filled. fn is copied, not
  // moved, because the local handle must keep the function alive during the call, even if Lua code
  // re-enters and changes the map.
  if (auto& kept = lastFound_[funcName]; kept != fn) kept = fn;
  return L->Call(*fn, args);
}

std::vector<Variant> LuaManager::CallFunction(const std::string& funcName, const std::vector<Variant>& args) {
  return TryCallFunction(funcName, args).value_or(std::vector<Variant>());
}

void LuaManager::CallFunctionT(const std::string& module, const std::string& func, const std::vector<Variant>& args) {
  auto* L = state();
  if (!L) return;
  auto table = L->GetTable(module);
  // The file runs before CallFunction looks up the path, so functions it defines are found by that
  // lookup.
  if (!table || table->Length() == 0) DoFile(module);
  CallFunction(module + "." + func, args);
}

void LuaManager::CallViewFunc(const std::string& module, const std::string& func, const std::vector<Variant>& args) {
  if (lbm) lbm->CallViewFunc(module, func, args);
}

void LuaManager::CallControlFunc(const std::string& module, const std::string& func,
                                 const std::vector<Variant>& args) {
  if (lbm) lbm->CallControlFunc(module, func, args);
}

Variant LuaManager::GetVariable(const std::string& varName) {
  auto* L = state();
  if (!L) return {};
  // The first segment names a global table, the second its field; later ones are not read.
  auto segments = engine::lua::SplitLuaPath(varName);
  if (segments.size() == 1) return L->GetValue(varName);
  auto table = L->GetTable(segments[0]);
  if (!table) return {};
  return table->Get(segments[1]);
}

std::shared_ptr<engine::lua::LuaTable> LuaManager::GetTable(const std::string& module) {
  auto* L = state();
  return L ? L->GetTable(module) : nullptr;
}

std::shared_ptr<engine::lua::LuaTable> LuaManager::CreateNewTable() {
  auto* L = state();
  return L ? L->NewTable() : nullptr;
}

}  // namespace OmbrelScript

namespace OmbrelClient::Framework {

// The bases' accessor of this manager.
engine::Ref<OmbrelScript::LuaManager> Base::LuaManager() { return CachedManager(m_LuaMgr); }

}  // namespace OmbrelClient::Framework
