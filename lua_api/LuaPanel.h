#pragma once
// The component on a Lua panel root: the panel's object index, published to
// its Lua module as "allGo".
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine::lua {
class LuaState;
}

namespace OmbrelClient::Framework {

// Object paths (and "path:WidgetType" keys) to scene objects and widgets.
using OrvaneObjectDictionary = std::map<std::string, engine::Ref<engine::Object>>;

class LuaPanel : public engine::Behaviour {
 public:
  OrvaneObjectDictionary orvaneObjects;
  // Both do nothing in this client.
  void LoadScript(engine::lua::LuaState*) {}
  void InitScript() {}
};

class LuaPanelManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<LuaPanel>> panels;

  // The recorded manager, or the first one in the loaded scenes (then recorded).
  static engine::Ref<LuaPanelManager> Instance();
  static void LoadPanelScripts(engine::lua::LuaState* newL);
  static void InitPanelScripts();
  void Awake() override { instance_() = engine::Ref<LuaPanelManager>(this); }

 private:
  static engine::Ref<LuaPanelManager>& instance_();
};

}  // namespace OmbrelClient::Framework
