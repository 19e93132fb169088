#pragma once
// View: a window, native or Lua-driven. Its template is loaded once under the
// window root (ViewRoot), opened, refreshed, closed and, as its WindowCfg
// says, destroyed at once or some time after its close. A Lua-driven window
// (useLua) runs its steps as functions of its Lua controller through the
// dispatcher "CallControl"; a native window overrides the protected steps.
// Every open and close passes through the window manager (ViewManager), which
// stacks the windows. Posts UI_AfterOpenView, UI_AfterCloseView,
// UI_OpenView_Update and UI_Tween_End (parameter: the window name).
//
// Main thread only. A template that cannot be loaded is logged; the window
// then stays without object, and every step and close does nothing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UITools.h"
#include "ui/IView.h"
#include "ui/WindowCfg.h"

namespace OmbrelClient::Utils {
class TimeoutController;
}

namespace OmbrelClient::Framework {

class TweenManager;

class View : public IView, public std::enable_shared_from_this<View> {
 public:
  View();
  explicit View(std::shared_ptr<WindowCfg> cfg);
  ~View() override;
  void SetWinCfg(std::shared_ptr<WindowCfg> cfg) { this->cfg = std::move(cfg); }

  std::string viewName() const override { return cfg ? cfg->viewName : std::string(); }
  engine::Ref<engine::GameObject> gameObject() const override { return gameObject_; }
  // Attaches an object only when the window has none; an uninitialised
  // window runs its initialisation step and is marked initialised.
  void set_gameObject(const engine::Ref<engine::GameObject>& go) override;
  engine::Ref<engine::Transform> transform() const override;
  std::shared_ptr<WindowCfg> winCfg() const override { return cfg; }

  // Opens or refreshes the window with the parameters.
  void OpenView(const std::vector<engine::Variant>& params) override;
  void CloseView() override;
  // Closes, destroys the object at once and resets the initialisation.
  void ForceCloseView() override;
  // Loads and initialises the window hidden, refreshed once.
  void PreloadView() override;
  // Refresh: the window's refresh step, then UI_OpenView_Update.
  void Update() override;
  void RegisterUpdateHandlerWrapper() override;
  void CancelUpdateHandlerWrapper() override;
  // A pop-up above opened (posts UI_GuideView_Close) / closed (UI_GuideView_Open).
  void NotifyOpen() override;
  void NotifyClose() override;

  bool IsOpen() const;
  engine::Ref<engine::GameObject> FindChild(std::string_view path) const;
  template <class T>
  engine::Ref<T> FindInChild(std::string_view path) const {
    return engine::UITools::FindInChild<T>(gameObject_, path);
  }
  static void SetLayerRecursively(engine::Transform* parent, int32_t layer);

  // One-shot hook run after an open, then cleared.
  std::function<void()> afterOpenGuideHook;
  std::shared_ptr<WindowCfg> cfg;
  bool isInit = false;
  bool firstOpen = true;
  bool isSecondOpen = false;
  bool isForceClose = false;
  bool isPreload = false;
  engine::Ref<Utils::TimeoutController> timeout;
  bool openState = false;
  float delayUnloadTime = 15.0f;
  // The close finish of a waiting close; the before-close handling calls it.
  std::function<void()> onHandlerBeforeCloseView;
  std::vector<engine::Ref<TweenManager>> _tweenManager;
  // The open parameters, held only while an open runs.
  std::vector<engine::Variant> viewParam;

 protected:
  // Native steps; nothing in View itself (CheckOpen: true).
  virtual bool CheckOpen() { return true; }
  virtual void Init() {}
  virtual void HandleAfterOpenView() {}
  virtual void HandleBeforeCloseView() {}
  virtual void RegisterUpdateHandler() {}
  virtual void CancelUpdateHandler() {}
  virtual void doUpdate() {}
  virtual void Destroy() {}

  void HandleAfterOpenViewWrapper();
  void HandleBeforeCloseViewWrapper();
  void DestroyWrapper();

 private:
  void Load();
  void OpenSequence();
  void CloseFinish();
  void DelayDestroy();
  // Runs a step: the Lua controller's function, or the native one.
  void Step(const char* luaFunction, void (View::*native)(), bool withParams);
  void PostTweenEnd();

  engine::Ref<engine::GameObject> gameObject_;
};

}  // namespace OmbrelClient::Framework
