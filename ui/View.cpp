/*
 * Runs a window's life from loading its template to destroying its object. OpenView either loads
 * the window, refreshes it when it is already active, or reactivates a hidden one; the last two
 * stages of an opening, OpenSequence and its tween callbacks, are shared by first and later
 * openings. CloseView runs the closing steps, and CloseFinish then hides the object and, depending
 * on the configuration, destroys it at once or after a delay. Step sends each stage to Lua or to
 * the native method. Those stages can close the window themselves, which is why gameObject_ is
 * checked again so often.
 */
#include "ui/View.h"

#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "core/facade/AppFacade.h"
#include "core/log/ClientLogger.h"
#include "core/tasks/TimeoutController.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "lua_host/Util.h"
#include "resources/ResourceManager.h"
#include "ui/PanelManager.h"
#include "ui/TweenManager.h"
#include "ui/ViewManager.h"
#include "ui/ViewRoot.h"

namespace OmbrelClient::Framework {

using engine::Ref;
using engine::Variant;
using Message::UIMessageManager;
using Message::UIMessageType;
using OmbrelScript::Util;

View::View() = default;
View::View(std::shared_ptr<WindowCfg> c) : cfg(std::move(c)) {}
View::~View() = default;

// The first object wins: later calls are ignored until DestroyWrapper has cleared gameObject_. An
// object attached from outside gets its Init here; for one made by Load, isInit is already true
// and Load runs Init itself.
void View::set_gameObject(const Ref<engine::GameObject>& go) {
  if (gameObject_ || !go) return;
  gameObject_ = go;
  if (!isInit) {
    Step("Init", &View::Init, true);
    isInit = true;
  }
}

Ref<engine::Transform> View::transform() const {
  return gameObject_ ? gameObject_->transformRef() : Ref<engine::Transform>();
}

// Goes by the object, not by openState: a window waiting to finish its close still counts as open
// while its object is active.
bool View::IsOpen() const { return gameObject_ && gameObject_->activeInHierarchy(); }

Ref<engine::GameObject> View::FindChild(std::string_view path) const {
  if (!gameObject_) return Ref<engine::GameObject>();
  auto t = gameObject_->transform()->Find(path);
  return t ? t->gameObjectRef() : Ref<engine::GameObject>();
}

void View::SetLayerRecursively(engine::Transform* parent, int32_t layer) {
  if (!parent) return;
  parent->gameObject()->set_layer(layer);
  for (int i = 0; i < parent->childCount(); ++i) SetLayerRecursively(parent->GetChildRaw(i), layer);
}

// Native methods take no arguments and read viewParam instead. Lua gets a copy of it, so a script
// that opens the same window again may replace viewParam during the call. A window without a
// configuration takes the native path.
void View::Step(const char* luaFunction, void (View::*native)(), bool withParams) {
  if (cfg && cfg->useLua) {
    Util::CallControlFunc(viewName(), luaFunction, withParams ? viewParam : std::vector<Variant>{});
  } else {
    (this->*native)();
  }
}

void View::OpenView(const std::vector<Variant>& params) {
  if (!cfg) {
    ClientLogger::Error("OpenView: the window has no configuration");
    return;
  }
  // Set on every open, so a false left in the configuration by an earlier showing does not carry
  // over.
  cfg->showPrevFullUIWhenClose = true;
  if (auto panels = AppFacade::Instance().GetManager<PanelManager>()) panels->AddToPanelManager(viewName(), shared_from_this());
  viewParam = params;
  if (CheckOpen()) {
    if (!gameObject_) {
      Load();
    } else if (gameObject_->activeInHierarchy()) {
      // An active window is only refreshed with the new parameters; its handlers are not
      // registered a second time.
      Update();
    } else {
      gameObject_->SetActive(true);
      OpenSequence();
    }
  }
  // The parameters last for this call only; a window that needs them later has to keep its own
  // copy.
  viewParam.clear();
}

void View::PreloadView() {
  isPreload = true;
  Load();
}

void View::Load() {
  if (isInit) {
    isSecondOpen = true;
    return;
  }
  // Set before the object is attached, so that set_gameObject leaves Init to the call below, when
  // name and layer are in place. A failed load leaves it set, and later calls return at the top
  // until ForceCloseView clears it.
  isInit = true;
  Ref<engine::GameObject> prefab = cfg->loadBundle ? Resource::ResourceManager::Load<engine::GameObject>(cfg->url)
                                                   : engine::Resources::Load<engine::GameObject>(cfg->url);
  if (!prefab) {
    ClientLogger::Error("View " + viewName() + ": the template \"" + cfg->url + "\" cannot be loaded");
    return;
  }
  auto root = ViewRoot::Instance();
  if (!root || !root->root) {
    ClientLogger::Error("View " + viewName() + ": there is no window root");
    return;
  }
  auto go = engine::UITools::AddChild(root->root, prefab);
  set_gameObject(go);
  go->set_name(viewName());
  go->set_layer(engine::LayerMask::NameToLayer("Tessel"));
  Step("Init", &View::Init, true);
  // Add is paired with Remove in DestroyWrapper and lasts as long as the object; Register and
  // UnRegister follow opening and closing.
  ViewManager::Add(shared_from_this());
  firstOpen = !isSecondOpen;
  // A preloaded window gets Init and one Update, then is hidden without OpenSequence. The next
  // OpenView finds an inactive object and runs the sequence then.
  if (!isSecondOpen && isPreload) {
    Update();
    if (gameObject_) gameObject_->SetActive(false);
    return;
  }
  if (!gameObject_) return;
  gameObject_->SetActive(true);
  if (firstOpen) OpenSequence();
}

void View::OpenSequence() {
  auto self = shared_from_this();
  openState = true;
  ViewManager::Register(self);
  RegisterUpdateHandlerWrapper();
  Update();
  HandleAfterOpenViewWrapper();
  if (afterOpenGuideHook) {
    // Moved out and cleared before the call, so the hook runs for one opening and may set a new
    // hook for the next.
    auto hook = std::move(afterOpenGuideHook);
    afterOpenGuideHook = nullptr;
    hook();
  }
  // The first opening adds the timer; a later one stops the countdown DelayDestroy may have
  // started. Without that, a window reopened during the delay would be destroyed while on show.
  if (cfg->isUnloadDelay && gameObject_) {
    if (timeout) timeout->StopTimeOut();
    else timeout = gameObject_->AddComponent<Utils::TimeoutController>();
  }
  UIMessageManager::SendMsg(UIMessageType::UI_AfterOpenView, Variant(viewName()), 0.0f);
  if (!gameObject_) return;
  // The callback is stored in components of the window's own object. A strong pointer there would
  // form a cycle, as the view holds that object.
  std::weak_ptr<View> weak = self;
  auto callback = [weak] {
    if (auto v = weak.lock()) v->PostTweenEnd();
  };
  if (auto own = gameObject_->GetComponent<TweenManager>()) own->SetTweenerCallback(callback);
  _tweenManager = gameObject_->GetComponentsInChildren<TweenManager>(true);
  // All managers share the callback, so a window with three of them can send UI_Tween_End three
  // times for one opening.
  for (auto& t : _tweenManager) t->SetTweenerCallback(callback);
}

void View::PostTweenEnd() { UIMessageManager::SendMsg(UIMessageType::UI_Tween_End, Variant(viewName()), 0.0f); }

void View::Update() {
  if (gameObject_) Step("Update", &View::doUpdate, true);
  // Sent even when there is no object and the Update step was skipped.
  UIMessageManager::SendMsg(UIMessageType::UI_OpenView_Update, Variant(viewName()), 0.0f);
}

void View::RegisterUpdateHandlerWrapper() {
  if (!gameObject_) return;
  // 1 closes TopView; 2 to 4 open it with the number as its parameter, so 3 calls OpenView with
  // "TopView" and 3. Other values leave it alone. Closing this window does not undo the change.
  switch (cfg->hideTop) {
    case 1:
      Util::CallMethod("ViewHelper", "CloseView", {Variant("TopView")});
      break;
    case 2:
    case 3:
    case 4:
      Util::CallMethod("ViewHelper", "OpenView", {Variant("TopView"), Variant(cfg->hideTop)});
      break;
    default:
      break;
  }
  Step("RegisterUpdateHandler", &View::RegisterUpdateHandler, true);
}

void View::CancelUpdateHandlerWrapper() {
  if (gameObject_) Step("CancelUpdateHandler", &View::CancelUpdateHandler, false);
}

void View::HandleAfterOpenViewWrapper() {
  if (gameObject_) Step("HandleAfterOpenView", &View::HandleAfterOpenView, false);
}

void View::HandleBeforeCloseViewWrapper() {
  if (gameObject_) Step("HandleBeforeCloseView", &View::HandleBeforeCloseView, false);
}

void View::NotifyOpen() { UIMessageManager::SendMsg(UIMessageType::UI_GuideView_Close, Variant(viewName()), 0.0f); }
void View::NotifyClose() { UIMessageManager::SendMsg(UIMessageType::UI_GuideView_Open, Variant(viewName()), 0.0f); }

void View::CloseView() {
  if (!gameObject_) return;
  // Held because DestroyWrapper may drop the manager's reference, while the lines after
  // CloseFinish still use this object.
  auto self = shared_from_this();
  openState = false;
  if (cfg->isWaitingBeforeCloseView) {
    std::weak_ptr<View> weak = self;
    // Set before the closing hook runs, so the hook can call it at once or keep it for the end of
    // a closing animation. openState is already false by then, which CloseFinish requires.
    onHandlerBeforeCloseView = [weak] {
      if (auto v = weak.lock()) v->CloseFinish();
    };
  }
  HandleBeforeCloseViewWrapper();
  CancelUpdateHandlerWrapper();
  if (!cfg->isWaitingBeforeCloseView) CloseFinish();
  ViewManager::UnRegister(self);
  UIMessageManager::SendMsg(UIMessageType::UI_AfterCloseView, Variant(viewName()), 0.0f);
}

// A callback kept from an earlier close does nothing once OpenSequence has set openState again.
// With neither isDestroy nor a forced close, the object is just hidden, ready for the next
// OpenView.
void View::CloseFinish() {
  if (openState || !gameObject_) return;
  gameObject_->SetActive(false);
  if (cfg->isDestroy || isForceClose) {
    if (isForceClose || !cfg->isUnloadDelay) DestroyWrapper();
    else DelayDestroy();
  }
}

// Forcing skips the unload delay and destroys even a window whose isDestroy is false. It does not
// skip the wait for onHandlerBeforeCloseView.
void View::ForceCloseView() {
  isForceClose = true;
  openState = false;
  isInit = false;
  CloseView();
}

void View::DelayDestroy() {
  // Without a timer the window stays hidden and is not destroyed.
  if (!timeout) return;
  std::weak_ptr<View> weak = shared_from_this();
  timeout->StartTimeOut(delayUnloadTime, Utils::TimeoutController::Callback([weak] {
                          if (auto v = weak.lock()) v->DestroyWrapper();
                        }));
}

// The self pointer keeps the view alive after ViewManager lets go of it. The Destroy step comes
// before the object goes, so window code can still reach its widgets. Clearing the reference and
// the flags lets a later OpenView load the template anew.
void View::DestroyWrapper() {
  auto self = shared_from_this();
  ViewManager::Remove(self);
  if (gameObject_) Step("Destroy", &View::Destroy, false);
  if (timeout) engine::Destroy(timeout);
  timeout.reset();
  if (gameObject_) engine::DestroyImmediate(gameObject_);
  gameObject_.reset();
  isInit = false;
  isForceClose = false;
  isPreload = false;
}

}  // namespace OmbrelClient::Framework
