#include "lua_api/LuaPanel.h"

#include "engine/scene/Objects.h"

namespace OmbrelClient::Framework {

engine::Ref<LuaPanelManager> LuaPanelManager::Instance() {
  if (!instance_) instance_ = engine::FindObjectOfType<LuaPanelManager>();
  return instance_;
}

void LuaPanelManager::LoadPanelScripts(engine::lua::LuaState* newL) {
  auto m = Instance();
  if (!m || !newL) return;
  for (auto& p : m->panels)
    if (p) p->LoadScript(newL);
}

void LuaPanelManager::InitPanelScripts() {
  auto m = Instance();
  if (!m) return;
  for (auto& p : m->panels)
    if (p) p->InitScript();
}

}  // namespace OmbrelClient::Framework
