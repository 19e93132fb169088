/*
 * Keeps three lists of windows in one part of the client context: the loaded ones, the open ones
 * with the top window last, and those remembered over a scene change. An opening window first
 * hides or notifies the windows already open and is only then stacked and appended; a closing one
 * leaves the list before the others are shown again or notified. Windows run their own steps
 * during these walks and may open or close others, so such loops use a copy or re-read the size.
 */
#include "ui/ViewManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIPanel.h"
#include "lua_host/Util.h"
#include "ui/IView.h"
#include "ui/WindowCfg.h"

namespace OmbrelClient::Framework {

namespace {
using ViewPtr = ViewManager::ViewPtr;

bool Contains(const std::vector<ViewPtr>& list, const ViewPtr& v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}
void Erase(std::vector<ViewPtr>& list, const ViewPtr& v) {
  auto it = std::find(list.begin(), list.end(), v);
  if (it != list.end()) list.erase(it);
}
// A missing window or record counts as false for whichever flag is asked, so a window without a
// record is neither static, full-screen nor a pop-up.
bool Flag(const ViewPtr& v, bool WindowCfg::*flag) {
  auto cfg = v ? v->winCfg() : nullptr;
  return cfg && (*cfg).*flag;
}
int32_t LayerOf(const ViewPtr& v) {
  auto cfg = v ? v->winCfg() : nullptr;
  return cfg ? cfg->layerType : 0;
}
std::vector<engine::Ref<engine::UIPanel>> PanelsOf(const ViewPtr& v) {
  auto go = v->gameObject();
  if (!go) return {};
  return go->GetComponentsInChildren<engine::UIPanel>(true);
}

struct ViewManagerStatics : ClientContext::Part {
  std::vector<ViewPtr> allViewList;
  std::vector<ViewPtr> openViewList;
  std::vector<ViewPtr> lastSceneViewTypeList;
  std::recursive_mutex allViewLock;
  std::recursive_mutex openViewLock;
};
ViewManagerStatics& Statics() { return ClientContext::Of<ViewManagerStatics>(); }
}  // namespace

std::vector<ViewPtr>& ViewManager::allViewList() { return Statics().allViewList; }
std::vector<ViewPtr>& ViewManager::openViewList() { return Statics().openViewList; }
std::vector<ViewPtr>& ViewManager::lastSceneViewTypeList() { return Statics().lastSceneViewTypeList; }
std::recursive_mutex& ViewManager::allViewLock() { return Statics().allViewLock; }
std::recursive_mutex& ViewManager::openViewLock() { return Statics().openViewLock; }

// Ignores null and a window already listed. Others go to the end, the order ForceCloseWalk relies
// on to close the newest first.
void ViewManager::Add(const ViewPtr& view) {
  std::lock_guard lock(allViewLock());
  if (view && !Contains(allViewList(), view)) allViewList().push_back(view);
}

void ViewManager::Remove(const ViewPtr& view) {
  std::lock_guard lock(allViewLock());
  Erase(allViewList(), view);
}

void ViewManager::Register(const ViewPtr& view) {
  if (!view) return;
  std::lock_guard lock(openViewLock());
  // The others are handled before the window is listed, so a pop-up opening for the first time is
  // not told of itself. A window with both flags counts as full-screen.
  if (Flag(view, &WindowCfg::IsFullUI)) HidePrevFullUI(view);
  else if (Flag(view, &WindowCfg::IsPop)) NotifyPreUI(true);
  RegisterView(view);
}

void ViewManager::UnRegister(const ViewPtr& view) {
  if (!view) return;
  std::lock_guard lock(openViewLock());
  // Erased first, so that the closing window is neither shown again by ShowPrevFullUI nor told of
  // its own close.
  Erase(openViewList(), view);
  if (Flag(view, &WindowCfg::IsFullUI)) {
    if (Flag(view, &WindowCfg::showPrevFullUIWhenClose)) ShowPrevFullUI();
  } else if (Flag(view, &WindowCfg::IsPop)) {
    NotifyPreUI(false);
  }
}

// Hides the open windows of any size, sparing only static ones and the new one, which is already
// listed when it is registered again.
void ViewManager::HidePrevFullUI(const ViewPtr& top) {
  const std::vector<ViewPtr> list = openViewList();
  for (size_t i = list.size(); i-- > 0;) {
    const ViewPtr& v = list[i];
    if (v == top || Flag(v, &WindowCfg::IsStatic)) continue;
    if (auto go = v->gameObject()) go->SetActive(false);
    v->CancelUpdateHandlerWrapper();
  }
}

// Walks down to the nearest full-screen window, which ends the walk whether or not it had to be
// shown. Hidden windows above it return too if they are not static and have showWhenBack. With A
// (full-screen), B, C (full-screen) and D from bottom to top, C and D return while A and B stay
// hidden.
void ViewManager::ShowPrevFullUI() {
  const std::vector<ViewPtr> list = openViewList();
  std::vector<ViewPtr> shown;
  for (size_t i = list.size(); i-- > 0;) {
    const ViewPtr& v = list[i];
    auto go = v->gameObject();
    if (Flag(v, &WindowCfg::IsFullUI)) {
      if (go && !go->activeSelf()) {
        go->SetActive(true);
        shown.push_back(v);
      }
      break;
    }
    if (Flag(v, &WindowCfg::IsStatic) || !Flag(v, &WindowCfg::showWhenBack) || !go || go->activeSelf()) continue;
    go->SetActive(true);
    shown.push_back(v);
  }
  // Gathered top down, so reading backwards registers and refreshes the lower windows first, once
  // all the objects are active.
  for (size_t i = shown.size(); i-- > 0;) {
    shown[i]->RegisterUpdateHandlerWrapper();
    shown[i]->Update();
  }
}

void ViewManager::NotifyPreUI(bool isOpen) {
  const std::vector<ViewPtr> list = openViewList();
  for (size_t i = list.size(); i-- > 0;) {
    if (isOpen) list[i]->NotifyOpen();
    else list[i]->NotifyClose();
  }
}

// For layer 3 with depths 305 and 308, the panels move to 300 and 303 and the result is 300 + 308
// - 305 = 303. Pulling the layer back to its base keeps depths from climbing as windows come and
// go. Without panels the difference is 300 - 1000, below zero, so the base is returned.
int32_t ViewManager::GetMaxDepth(int32_t layer) {
  const int32_t base = layer * 100;
  int32_t highest = base, lowest = 1000;
  std::vector<engine::Ref<engine::UIPanel>> panels;
  for (const auto& v : openViewList()) {
    if (LayerOf(v) != layer || !v->gameObject()) continue;
    for (auto& p : PanelsOf(v)) panels.push_back(p);
  }
  for (auto& p : panels) {
    highest = std::max(highest, p->depth);
    lowest = std::min(lowest, p->depth);
  }
  for (auto& p : panels) p->depth = base + p->depth - lowest;
  return highest - lowest < 0 ? base : base + highest - lowest;
}

void ViewManager::RegisterView(const ViewPtr& view) {
  auto cfg = view->winCfg();
  auto go = view->gameObject();
  if (cfg && go) {
    if (cfg->layerType != 0) {
      int32_t depth = GetMaxDepth(cfg->layerType) + 1;
      auto panels = PanelsOf(view);
      // Sorting brings equal depths together, so panels that shared a depth share one again, and
      // different ones end up 3 apart. Former depths 0, 0 and 5 in an empty layer 3 become 301,
      // 301 and 304.
      std::stable_sort(panels.begin(), panels.end(), [](const auto& a, const auto& b) { return a->depth < b->depth; });
      int32_t lastFormer = -9999;
      for (auto& p : panels) {
        const int32_t former = p->depth;
        if (former == lastFormer) {
          // The counter already stands at the next step, so 3 less is what the previous panel got.
          p->depth = depth - 3;
        } else {
          lastFormer = former;
          p->depth = depth;
          depth += 3;
        }
      }
    }
    if (cfg->queueType != 0) {
      if (auto panel = go->GetComponent<engine::UIPanel>()) {
        panel->renderQueue = engine::UIPanel::RenderQueue::StartAt;
        panel->startingRenderQueue = cfg->queueType + 1;
      }
    }
    go->transform()->set_localPosition(engine::Vector3(0, 0, static_cast<float>(-cfg->zType)));
  }
  Erase(openViewList(), view);
  openViewList().push_back(view);
}

ViewPtr ViewManager::topView() {
  const std::vector<ViewPtr>& open = openViewList();
  for (size_t i = open.size(); i-- > 0;) {
    const ViewPtr& v = open[i];
    if (Flag(v, &WindowCfg::IsStatic)) continue;
    const std::string name = v->viewName();
    if (name != "GuideView" && name != "MaskView") return v;
  }
  return nullptr;
}

bool ViewManager::CheckOpenView(const std::string& viewName) {
  for (const auto& v : openViewList()) {
    if (v->viewName() != viewName) continue;
    auto go = v->gameObject();
    if (go && go->activeInHierarchy()) return true;
  }
  return false;
}

bool ViewManager::CheckTopView(const std::string& viewName) {
  auto top = topView();
  return top && top->viewName() == viewName;
}

// Whichever is met first from the top decides, so the named window being a pop-up itself does not
// count.
bool ViewManager::HasPopView(const std::string& viewName) {
  const std::vector<ViewPtr>& open = openViewList();
  for (size_t i = open.size(); i-- > 0;) {
    const ViewPtr& v = open[i];
    if (v->viewName() == viewName) return false;
    if (Flag(v, &WindowCfg::IsPop)) return true;
  }
  return false;
}

void ViewManager::ForceCloseWalk(bool skipStatic) {
  // From the last element down; closes remove windows from the list, so each
  // step re-reads the size and goes on from the current last element when the
  // list has shrunk below the position.
  std::vector<ViewPtr>& all = allViewList();
  for (size_t i = all.size(); i-- > 0 && !all.empty();) {
    // If closing the window at 4 of five also removed those at 3 and 2, two are left and position
    // 3 becomes 1.
    if (i >= all.size()) i = all.size() - 1;
    // A copy, because the close may drop the list's own pointer while the window is still running.
    ViewPtr v = all[i];
    if (skipStatic && Flag(v, &WindowCfg::IsStatic)) continue;
    v->ForceCloseView();
  }
}

void ViewManager::CloseAll() {
  std::lock_guard lock(allViewLock());
  ForceCloseWalk(false);
  openViewList().clear();
  lastSceneViewTypeList().clear();
}

void ViewManager::CloseAllWithoutStatic(int32_t sceneIndex) {
  std::lock_guard lock(allViewLock());
  std::vector<std::pair<ViewPtr, int32_t>> tabs;
  if (sceneIndex == 1) {
    const std::vector<ViewPtr> open = openViewList();
    for (const auto& v : open) {
      if (!Flag(v, &WindowCfg::rememberWhenSceneChanged)) continue;
      lastSceneViewTypeList().push_back(v);
      // The tab is noted before the closes and put back after them, so that a close which changes
      // it does not lose it for the reopening.
      tabs.emplace_back(v, v->IsTabView() ? v->lastTab() : 0);
    }
  }
  // Otherwise the UnRegister of a closing full-screen window could activate and refresh windows
  // that are about to be closed themselves.
  for (const auto& v : allViewList())
    if (auto cfg = v->winCfg()) cfg->showPrevFullUIWhenClose = false;
  ForceCloseWalk(true);
  for (auto& [v, tab] : tabs)
    if (v->IsTabView()) v->set_lastTab(tab);
}

void ViewManager::RebuildUI() {
  const std::vector<ViewPtr> remembered = lastSceneViewTypeList();
  for (const auto& v : remembered) {
    auto cfg = v->winCfg();
    if (!cfg) continue;
    if (!cfg->useLua) v->OpenView({});
    else if (!cfg->NoReOpen) OmbrelScript::Util::CallMethod("ViewHelper", "OpenView", {engine::Variant(v->viewName())});
  }
  lastSceneViewTypeList().clear();
}

void ViewManager::FlushViewsInLastScene() { lastSceneViewTypeList().clear(); }

std::string ViewManager::GetOpenViewListString() {
  nlohmann::json names = nlohmann::json::array();
  for (const auto& v : openViewList()) {
    auto go = v->gameObject();
    if (go && go->activeInHierarchy()) names.push_back(v->viewName());
  }
  return names.dump();
}

void ViewManager::Update() {
  std::lock_guard lock(openViewLock());
  const std::vector<ViewPtr>& open = openViewList();
  for (size_t i = 0; i < open.size(); ++i) {
    const size_t before = open.size();
    ViewPtr v = open[i];
    v->Update();
    const size_t after = open.size();
    // With 5 open and the one at 3 closing itself, 4 are left: i drops to 2 and the loop's
    // increment brings it to 3, where the next window now stands. Windows opened meanwhile are
    // appended and reached in the same pass.
    if (after < before) i = before - after > i ? 0 : i - (before - after);
  }
}

}  // namespace OmbrelClient::Framework
