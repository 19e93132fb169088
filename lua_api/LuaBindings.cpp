#include "core/facade/AppFacade.h"
#include "engine/lua/Registry.h"
#include "lua_api/LuaHelper.h"
#include "lua_api/LuaPanel.h"
#include "lua_api/Registration.h"
#include "ui/PanelManager.h"

namespace OmbrelClient::Framework {

namespace {
engine::Ref<PanelManager> GetPanelManager() { return AppFacade::Instance().GetManager<PanelManager>(); }
}  // namespace

void RegisterLuaApiLuaTypes(engine::lua::Registry& r) {
  r.Class<LuaHelper>("OmbrelScript.LuaHelper")
      .StaticMethod("GetPanelManager", &GetPanelManager)
      .StaticMethod("FollowObj", &LuaHelper::FollowObj);
  OmbrelScript::RegisterLuaPanelLuaTypes(r);
}

}  // namespace OmbrelClient::Framework
