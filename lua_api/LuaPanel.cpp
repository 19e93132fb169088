#include "lua_api/LuaPanel.h"

#include "core/context/ClientContext.h"
#include "engine/scene/Objects.h"

namespace OmbrelClient::Framework {

namespace {
struct LuaPanelManagerStatics : ClientContext::Part {
  engine::Ref<LuaPanelManager> instance_;
};
}  // namespace

engine::Ref<LuaPanelManager>& LuaPanelManager::instance_() {
  return ClientContext::Of<LuaPanelManagerStatics>().instance_;
}

engine::Ref<LuaPanelManager> LuaPanelManager::Instance() {
  if (!instance_()) instance_() = engine::FindObjectOfType<LuaPanelManager>();
  return instance_();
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
