#pragma once
// PanelManager: the Lua-driven windows by name, a manager component of the
// facade. Lua opens a window through it with a configuration it built and
// gets the window's object one frame later; it closes windows by name. A
// window stays in the map for the whole run, also once destroyed, and the
// next CreatePanel of its name reuses it with its first configuration.
// Main thread only; the CreatePanel routine runs on the engine's scheduler.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/facade/Manager.h"
#include "engine/base/Variant.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Transform;
namespace lua {
class LuaFunction;
}
}  // namespace engine

namespace OmbrelClient::Framework {

class IView;
struct WindowCfg;

class PanelManager : public Manager {
 public:
  using LuaFunctionPtr = std::shared_ptr<engine::lua::LuaFunction>;

  // Makes the window under the name when missing and opens it with the
  // parameters (both before the call returns); at the end of the frame calls
  // func(object, viewParam) when the window has an object.
  void CreatePanel(const std::string& panelName, const std::shared_ptr<WindowCfg>& cfg, const LuaFunctionPtr& func,
                   const std::vector<engine::Variant>& viewParam);
  // Records a Lua-driven window under the name unless the name is present.
  void AddToPanelManager(const std::string& panelName, const std::shared_ptr<IView>& view);
  // Closes the window of that name; nothing for a name not registered.
  void ClosePanel(const std::string& panelName);
  // The transform of the object tagged "GuiCamera", looked up once; null when none.
  engine::Ref<engine::Transform> Parent();

  std::shared_ptr<IView> GetPanel(const std::string& panelName) const;

  std::map<std::string, std::shared_ptr<IView>> viewMap;

 private:
  engine::Routine CreatePanelRoutine(std::string panelName, std::shared_ptr<WindowCfg> cfg, LuaFunctionPtr func,
                                     std::vector<engine::Variant> viewParam);
  engine::Ref<engine::Transform> parent;
};

}  // namespace OmbrelClient::Framework
