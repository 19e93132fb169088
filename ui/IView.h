#pragma once
// IView: a window as the window manager, the registries and Lua-facing code
// handle it (View implements it). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Variant.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace OmbrelClient::Framework {

struct WindowCfg;

class IView {
 public:
  virtual ~IView() = default;
  virtual std::string viewName() const = 0;
  virtual engine::Ref<engine::GameObject> gameObject() const = 0;
  virtual void set_gameObject(const engine::Ref<engine::GameObject>& go) = 0;
  virtual engine::Ref<engine::Transform> transform() const = 0;
  virtual std::shared_ptr<WindowCfg> winCfg() const = 0;
  virtual void ForceCloseView() = 0;
  virtual void CloseView() = 0;
  virtual void OpenView(const std::vector<engine::Variant>& params) = 0;
  virtual void PreloadView() = 0;
  virtual void Update() = 0;
  virtual void RegisterUpdateHandlerWrapper() = 0;
  virtual void CancelUpdateHandlerWrapper() = 0;
  virtual void NotifyOpen() = 0;
  virtual void NotifyClose() = 0;

  // Tab windows remember their last tab class-wide over a scene change; no
  // window class of the client is one.
  virtual bool IsTabView() const { return false; }
  virtual int32_t lastTab() const { return 0; }
  virtual void set_lastTab(int32_t) {}
};

}  // namespace OmbrelClient::Framework
