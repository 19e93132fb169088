#include <memory>
#include <string>
#include <vector>

#include "engine/lua/Registry.h"
#include "ui/IView.h"
#include "ui/PanelManager.h"
#include "ui/Registration.h"
#include "ui/WindowCfg.h"

namespace OmbrelClient::Framework {

void RegisterUiLuaTypes(engine::lua::Registry& r) {
  r.Class<WindowCfg>("OmbrelClient.Framework.WindowCfg")
      .Constructor<>()
      .Field("url", &WindowCfg::url)
      .Field("viewName", &WindowCfg::viewName)
      .Field("layerType", &WindowCfg::layerType)
      .Field("queueType", &WindowCfg::queueType)
      .Field("zType", &WindowCfg::zType)
      .Field("IsPop", &WindowCfg::IsPop)
      .Field("IsFullUI", &WindowCfg::IsFullUI)
      .Field("IsStatic", &WindowCfg::IsStatic)
      .Field("isDestroy", &WindowCfg::isDestroy)
      .Field("isUnloadDelay", &WindowCfg::isUnloadDelay)
      .Field("isWaitingBeforeCloseView", &WindowCfg::isWaitingBeforeCloseView)
      .Field("useLua", &WindowCfg::useLua)
      .Field("hideTop", &WindowCfg::hideTop)
      .Field("NoReOpen", &WindowCfg::NoReOpen)
      .Field("loadBundle", &WindowCfg::loadBundle)
      .Field("showPrevFullUIWhenClose", &WindowCfg::showPrevFullUIWhenClose)
      .Field("rememberWhenSceneChanged", &WindowCfg::rememberWhenSceneChanged)
      .Field("showWhenBack", &WindowCfg::showWhenBack)
      .Property("viewCtrlName", [](const WindowCfg& c) { return c.viewCtrlName(); });
  r.Enum<ViewLayer>("OmbrelClient.Framework.ViewLayer",
                    {{"NoneLayer", ViewLayer::NoneLayer},
                     {"BaseLayer", ViewLayer::BaseLayer},
                     {"LowLayer", ViewLayer::LowLayer},
                     {"MiddleLayer", ViewLayer::MiddleLayer},
                     {"HighLayer", ViewLayer::HighLayer},
                     {"TopLayer", ViewLayer::TopLayer},
                     {"GuideLayer", ViewLayer::GuideLayer}});
  r.Enum<ViewRenderQueue>("OmbrelClient.Framework.ViewRenderQueue",
                          {{"None", ViewRenderQueue::None},
                           {"BackUIQueue", ViewRenderQueue::BackUIQueue},
                           {"ParticleQueue", ViewRenderQueue::ParticleQueue},
                           {"TopUIQueue", ViewRenderQueue::TopUIQueue},
                           {"TopTopUIQueue", ViewRenderQueue::TopTopUIQueue}});
  r.Enum<ViewZType>("OmbrelClient.Framework.ViewZType",
                    {{"None", ViewZType::None},
                     {"BaseZ", ViewZType::BaseZ},
                     {"LowerZ", ViewZType::LowerZ},
                     {"MiddleZ", ViewZType::MiddleZ},
                     {"HighZ", ViewZType::HighZ},
                     {"TopZ", ViewZType::TopZ}});
  r.Class<IView>("OmbrelClient.Framework.IView")
      .Property("viewName", [](const IView& v) { return v.viewName(); })
      .Property("gameObject", [](const IView& v) { return v.gameObject(); })
      .Method("OpenView", [](IView& v, const std::vector<engine::Variant>& params) { v.OpenView(params); })
      .Method("CloseView", [](IView& v) { v.CloseView(); });
  r.Class<PanelManager>("OmbrelClient.Framework.PanelManager")
      .Method("CreatePanel", &PanelManager::CreatePanel)
      .Method("AddToPanelManager", &PanelManager::AddToPanelManager)
      .Method("ClosePanel", &PanelManager::ClosePanel);
}

}  // namespace OmbrelClient::Framework
