#pragma once
// LuaBehaviour: ties a scene object to the Lua module (a global Lua table)
// that drives it. At its wake it publishes the object, its transform, the
// object index of a Lua panel on the same object (the index itself, as Lua's
// OrvaneObjectDictionary) and a new page id into the module's table, then forwards the object's wake, start, click (the UI
// toolkit's "OnClick" message to the object's components) and destruction
// to the module through the Lua view dispatcher. The Lua click functions
// registered for the object are released at the end of the frame in which it
// is destroyed, so that a click handler destroying its own view can finish.
// Main thread only (engine callbacks and a step routine on the Lua panel
// manager). A failure while publishing is logged and the wake still
// dispatches "Awake"; Lua errors of the dispatched calls reach the frame loop.
#include <memory>
#include <string>
#include <vector>

#include "core/facade/Base.h"
#include "engine/runtime/Routine.h"

namespace engine::lua {
class LuaFunction;
}

namespace OmbrelScript {

class LuaBehaviour : public OmbrelClient::Framework::Base {
 public:
  // The click functions to release once the object is gone.
  std::vector<std::shared_ptr<engine::lua::LuaFunction>> buttons;
  // The Lua module driving the object; set on the template.
  std::string luaModelName;

  void Awake() override;
  void Start() override;
  // The click message of the UI toolkit.
  void OnClick();
  void OnDestroy() override;

  // Registers a click function of this object (or of a child) for release.
  void AddFunc(std::shared_ptr<engine::lua::LuaFunction> luafunc);
  // Hands a copy of the registered functions to DelayClear on the Lua panel
  // manager and empties the list.
  void ClearClick();
  // Releases the functions at the end of the current frame.
  static engine::Routine DelayClear(std::vector<std::shared_ptr<engine::lua::LuaFunction>> funcs);

 private:
  void Publish();
};

}  // namespace OmbrelScript
