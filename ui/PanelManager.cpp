/*
 * Runs each window opening as a routine: CreatePanel starts it, the routine finds or makes the
 * view in the shared map and opens it, and after the wait it hands the window's object to Lua.
 * Views made elsewhere enter the same map through AddToPanelManager, so closing and lookup treat
 * both alike.
 */
#include "ui/PanelManager.h"

#include "engine/base/Exceptions.h"
#include "engine/lua/LuaFunction.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/View.h"

namespace OmbrelClient::Framework {

void PanelManager::CreatePanel(const std::string& panelName, const std::shared_ptr<WindowCfg>& cfg,
                               const LuaFunctionPtr& func, const std::vector<engine::Variant>& viewParam) {
  StartCoroutine(CreatePanelRoutine(panelName, cfg, func, viewParam));
}

// The parameters are copies because the routine still reads func and viewParam after its wait,
// when the caller's references may be gone.
engine::Routine PanelManager::CreatePanelRoutine(std::string panelName, std::shared_ptr<WindowCfg> cfg,
                                                 LuaFunctionPtr func, std::vector<engine::Variant> viewParam) {
  std::shared_ptr<IView> view = GetPanel(panelName);
  if (!view) {
    view = std::make_shared<View>(cfg);
    viewMap[panelName] = view;
  }
  view->OpenView(viewParam);
  co_yield engine::WaitForEndOfFrame{};
  auto go = view->gameObject();
  if (go && func) {
    // Lua gets two arguments whatever the count: three open parameters arrive as one array of
    // three.
    engine::VariantArray params(viewParam.begin(), viewParam.end());
    func->Call({engine::Variant(go), engine::Variant(std::move(params))});
  }
}

void PanelManager::AddToPanelManager(const std::string& panelName, const std::shared_ptr<IView>& view) {
  if (!view) return;
  auto cfg = view->winCfg();
  if (!cfg || !cfg->useLua || viewMap.count(panelName)) return;
  viewMap[panelName] = view;
}

void PanelManager::ClosePanel(const std::string& panelName) {
  auto it = viewMap.find(panelName);
  if (it != viewMap.end() && it->second) it->second->CloseView();
}

std::shared_ptr<IView> PanelManager::GetPanel(const std::string& panelName) const {
  auto it = viewMap.find(panelName);
  return it == viewMap.end() ? nullptr : it->second;
}

engine::Ref<engine::Transform> PanelManager::Parent() {
  // A failed search leaves parent null, so the next call searches again.
  if (!parent) {
    try {
      if (auto go = engine::GameObject::FindWithTag("GuiCamera")) parent = go->transformRef();
    } catch (const engine::ArgumentException&) {
      // The tag is not defined: there is no such object.
    }
  }
  return parent;
}

}  // namespace OmbrelClient::Framework
