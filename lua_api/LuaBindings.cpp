#include "core/facade/AppFacade.h"
#include "engine/lua/Registry.h"
#include "lua_api/CViewManager.h"
#include "lua_api/LuaHelper.h"
#include "lua_host/ErrorMessages.h"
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
  r.Class<CViewHelper>("OmbrelScript.CViewHelper")
      .StaticMethod("OpenLuaView", &CViewHelper::OpenLuaView)
      .StaticMethod("CloseLuaView", &CViewHelper::CloseLuaView)
      .StaticMethod("OpenInfoView", &CViewHelper::OpenInfoView);
  using OmbrelScript::CViewManager;
  r.Class<CViewManager>("OmbrelScript.CViewManager")
      .StaticMethod("RebuildUI", &CViewManager::RebuildUI)
      .StaticMethod("CloseAllWithoutStatic", &CViewManager::CloseAllWithoutStatic)
      .StaticMethod("CloseAllWhenRestart", &CViewManager::CloseAllWhenRestart)
      .StaticMethod("FlushViewsInLastScene", &CViewManager::FlushViewsInLastScene)
      .StaticMethod("CloseAll", &CViewManager::CloseAll)
      .StaticMethod("GetOpenViewList", &CViewManager::GetOpenViewList)
      .StaticMethod("HasPopView", &CViewManager::HasPopView);
  OmbrelScript::RegisterLuaPanelLuaTypes(r);
}

}  // namespace OmbrelClient::Framework
