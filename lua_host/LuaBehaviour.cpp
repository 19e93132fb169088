/*
 * Passes a scene object's engine callbacks on to Lua by module name. Awake fills the module table
 * through Publish before it dispatches, so the Lua code finds its fields in place; the later
 * callbacks only dispatch. Click functions gathered through AddFunc stay in buttons until
 * ClearClick, which OnDestroy calls, hands them over for release.
 */
#include "lua_host/LuaBehaviour.h"

#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaState.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "lua_api/LuaPanel.h"
#include "lua_host/LuaBindingManager.h"
#include "lua_host/Util.h"
#include "ui/ObjectsHelper.h"

namespace OmbrelScript {

using engine::Variant;
using OmbrelClient::Framework::LuaPanel;
using OmbrelClient::Framework::LuaPanelManager;
using OmbrelClient::Framework::ObjectsHelper;

void LuaBehaviour::Awake() {
  if (!LuaBindingManager::Instance()) {
    engine::Debug::Log("还没有启动lua环境!!");
    return;
  }
  try {
    Publish();
  } catch (const std::exception& e) {
    engine::Debug::LogError("Error :  " + gameObject()->name() + " " + luaModelName + "\n" + e.what());
  }
  Util::CallViewFunc(luaModelName, "Awake", {Variant(engine::Ref<engine::GameObject>(gameObject()))});
}

void LuaBehaviour::Publish() {
  // Awake has checked Instance(); the state can still be null, and the throw lands in Awake's log.
  const auto& state = LuaBindingManager::Instance()->m_l;
  if (!state) throw engine::NullReferenceException("LuaBehaviour: no Lua state");
  engine::Ref<engine::GameObject> go(gameObject());
  state->SetField(luaModelName + ".gameObject", Variant(go));
  state->SetField(luaModelName + ".transform", Variant(engine::Ref<engine::Transform>(go->transform())));
  // The index itself, so that Lua reads it through its lookups (a missing
  // key read through the indexer warns) and sees what native code indexes.
  if (auto panel = go->GetComponent<LuaPanel>())
    state->SetField(luaModelName + ".allGo", Variant(panel->orvaneObjects));
  // Reached only if the fields above were set: a failure there leaves the module without a new
  // page id.
  const std::string pageId = ObjectsHelper::SpawnPageID();
  ObjectsHelper::SetPageID(pageId, go);
  state->SetField(luaModelName + ".parentID", Variant(pageId));
}

void LuaBehaviour::Start() { Util::CallViewFunc(luaModelName, "Start"); }

void LuaBehaviour::OnClick() { Util::CallViewFunc(luaModelName, "OnClick"); }

void LuaBehaviour::OnDestroy() {
  // Dispatched first, while the click functions are still registered.
  Util::CallViewFunc(luaModelName, "OnDestroy");
  ClearClick();
}

void LuaBehaviour::AddFunc(std::shared_ptr<engine::lua::LuaFunction> luafunc) { buttons.push_back(std::move(luafunc)); }

void LuaBehaviour::ClearClick() {
  if (!buttons.empty()) {
    // On the panel manager, which outlives this object; without one the
    // handles go at once.
    if (auto host = LuaPanelManager::Instance()) {
      // DelayClear takes its vector by value, so the routine keeps its own copy and buttons can be
      // cleared at once.
      host->StartCoroutine(DelayClear(buttons));
    } else {
      for (auto& fn : buttons)
        if (fn) fn->Release();
    }
  }
  buttons.clear();
}

engine::Routine LuaBehaviour::DelayClear(std::vector<std::shared_ptr<engine::lua::LuaFunction>> funcs) {
  co_yield engine::WaitForEndOfFrame{};
  for (auto& fn : funcs)
    if (fn) fn->Release();
}

}  // namespace OmbrelScript
