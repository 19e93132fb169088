/*
 * Publishes the UI classes and enums to Lua by handing the registry, for each one, a name and the
 * members scripts may use. The strings are the contract with the scripts, while the member
 * pointers and lambdas beside them tie each name to C++ code. A C++ member can therefore be
 * renamed freely as long as its string stays, and a member not listed here is not offered by these
 * registrations.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/lua/Registry.h"
#include "ui/IView.h"
#include "ui/PanelManager.h"
#include "ui/Registration.h"
#include "ui/WindowCfg.h"
#include "engine/ui/UISprite.h"
#include "ui/HurtPointUpdate.h"
#include "ui/QuillonBaseHud.h"
#include "ui/QuillonWidgetsGroup.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "ui/SkillControl.h"
#include "ui/UIBloodBar.h"
#include "ui/UISkillUpdateItem.h"
#include "units/Entity.h"

namespace OmbrelClient::Framework {

// Each statement is one chain of calls that describes a single type. Methods are given by plain
// address, so overloading one of them in C++ makes its line ambiguous until the wanted overload is
// picked by a cast or a lambda.
void RegisterUiLuaTypes(engine::lua::Registry& r) {
  // The one type here registered with a constructor, so that a script can build a window's
  // configuration and fill in its fields. viewCtrlName is computed by a method and has only a
  // getter, so it is not a field to assign.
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
  // The enumerators are listed by hand: a new one in C++ stays unknown to Lua until it is added
  // here. The zero-like entry is called NoneLayer, unlike the None of the two enums below.
  r.Enum<ViewLayer>("OmbrelClient.Framework.ViewLayer",
                    {{"NoneLayer", ViewLayer::NoneLayer},
                     {"BaseLayer", ViewLayer::BaseLayer},
                     {"LowLayer", ViewLayer::LowLayer},
                     {"MiddleLayer", ViewLayer::MiddleLayer},
                     {"HighLayer", ViewLayer::HighLayer},
                     {"TopLayer", ViewLayer::TopLayer},
                     {"GuideLayer", ViewLayer::GuideLayer}});
  // These strings match the C++ enumerators exactly, so a value can be looked up under the same
  // name on both sides.
  r.Enum<ViewRenderQueue>("OmbrelClient.Framework.ViewRenderQueue",
                          {{"None", ViewRenderQueue::None},
                           {"BackUIQueue", ViewRenderQueue::BackUIQueue},
                           {"ParticleQueue", ViewRenderQueue::ParticleQueue},
                           {"TopUIQueue", ViewRenderQueue::TopUIQueue},
                           {"TopTopUIQueue", ViewRenderQueue::TopTopUIQueue}});
  // Separate from the layers above although the names are alike: here it is BaseZ and LowerZ,
  // there BaseLayer and LowLayer.
  r.Enum<ViewZType>("OmbrelClient.Framework.ViewZType",
                    {{"None", ViewZType::None},
                     {"BaseZ", ViewZType::BaseZ},
                     {"LowerZ", ViewZType::LowerZ},
                     {"MiddleZ", ViewZType::MiddleZ},
                     {"HighZ", ViewZType::HighZ},
                     {"TopZ", ViewZType::TopZ}});
  // Bound on the interface, so each call goes through the virtual method to the actual window
  // class. Scripts can read the game object but get no setter for it, and neither the forced close
  // nor the preload is listed.
  r.Class<IView>("OmbrelClient.Framework.IView")
      .Property("viewName", [](const IView& v) { return v.viewName(); })
      .Property("gameObject", [](const IView& v) { return v.gameObject(); })
      .Method("OpenView", [](IView& v, const std::vector<engine::Variant>& params) { v.OpenView(params); })
      .Method("CloseView", [](IView& v) { v.CloseView(); });
  // Has neither a constructor nor a base here, so a script works on a manager it is handed.
  r.Class<PanelManager>("OmbrelClient.Framework.PanelManager")
      .Method("CreatePanel", &PanelManager::CreatePanel)
      .Method("AddToPanelManager", &PanelManager::AddToPanelManager)
      .Method("ClosePanel", &PanelManager::ClosePanel);
  // Naming the component base gives scripts the members registered for components as well. Only
  // methods are listed, so the bar's state changes through its own code and not by assignment from
  // a script.
  r.Class<UIBloodBar>("OmbrelClient.Framework.UIBloodBar")
      .Base<engine::Component>()
      .Method("GetBloodSprite", &UIBloodBar::GetBloodSprite)
      .Method("InitView", &UIBloodBar::InitView)
      .Method("UpdateHpValue", &UIBloodBar::UpdateHpValue)
      .Method("UpdateMpValue", &UIBloodBar::UpdateMpValue)
      .Method("UpdateView", &UIBloodBar::UpdateView)
      .Method("SetTargetUnit", &UIBloodBar::SetTargetUnit)
      .Method("SetHealthBarHeight", &UIBloodBar::SetHealthBarHeight)
      .Method("UpdateHudBarType", &UIBloodBar::UpdateHudBarType)
      .Method("UpdateHeroLevel", &UIBloodBar::UpdateHeroLevel)
      .Method("SetBarAlpha", &UIBloodBar::SetBarAlpha)
      .Method("UnRegisterUnitEvent", &UIBloodBar::UnRegisterUnitEvent)
      .Method("CallWhenInjured", &UIBloodBar::CallWhenInjured);
  // The unit can only be set, through SetHero, and not read back. moveItem is a field because the
  // number's code switches that object on itself at the first placement.
  r.Class<HurtPointUpdate>("OmbrelClient.Framework.HurtPointUpdate")
      .Base<engine::Component>()
      .Method("SetHero", &HurtPointUpdate::SetHero)
      .Method("SetText", &HurtPointUpdate::SetText)
      .Method("FadeOut", &HurtPointUpdate::FadeOut)
      .Field("pooled", &HurtPointUpdate::pooled)
      .Field("moveItem", &HurtPointUpdate::moveItem);
  // From here on the Quillon classes carry bare names without the namespace, although the C++
  // classes are found from inside it; scripts have to use the short form.
  r.Class<QuillonHudTarget>("QuillonHudTarget")
      .Base<engine::Component>()
      .Field("cacheTransform", &QuillonHudTarget::cacheTransform);
  // The target can be reached both as a field and through SetHudTarget; assigning the field runs
  // none of the method's code.
  r.Class<QuillonBaseHud>("QuillonBaseHud")
      .Base<engine::Component>()
      .Field("target", &QuillonBaseHud::target)
      .Field("cacheTransform", &QuillonBaseHud::cacheTransform)
      .Field("modelCamera", &QuillonBaseHud::modelCamera)
      .Field("uiCamera", &QuillonBaseHud::uiCamera)
      .Field("offset", &QuillonBaseHud::offset)
      .Method("SetHudTarget", &QuillonBaseHud::SetHudTarget)
      .Method("SetParam", &QuillonBaseHud::SetParam)
      .Method("SetOffset", &QuillonBaseHud::SetOffset);
  // Derives from the HUD class registered just above and adds only what the blood bar has beyond
  // it.
  r.Class<QuillonBloodHud>("QuillonBloodHud")
      .Base<QuillonBaseHud>()
      .Field("spriteBlood", &QuillonBloodHud::spriteBlood)
      .Method("SetHpPercent", &QuillonBloodHud::SetHpPercent);
  // Color and alpha are properties with a getter and a setter, so an assignment in Lua runs the
  // group's own setter.
  r.Class<QuillonWidgetsGroup>("QuillonWidgetsGroup")
      .Base<engine::Component>()
      .Property("color", &QuillonWidgetsGroup::color, &QuillonWidgetsGroup::set_color)
      .Property("alpha", &QuillonWidgetsGroup::alpha, &QuillonWidgetsGroup::set_alpha)
      .Method("CollectWidgets", &QuillonWidgetsGroup::CollectWidgets);
  // IsMouseOverUI is static: scripts read it from the class, without an instance.
  r.Class<SkillControl>("OmbrelClient.Framework.SkillControl")
      .Base<engine::Component>()
      .Method("Reset", &SkillControl::Reset)
      .StaticProperty("IsMouseOverUI", &SkillControl::IsMouseOverUI);
  // skillName is exposed as a field beside SetSkillName; writing the field directly bypasses the
  // method.
  r.Class<UISkillUpdateItem>("OmbrelClient.Framework.UISkillUpdateItem")
      .Base<engine::Component>()
      .Method("GetItemIndex", &UISkillUpdateItem::GetItemIndex)
      .Method("SetLock", &UISkillUpdateItem::SetLock)
      .Method("SetJJCLock", &UISkillUpdateItem::SetJJCLock)
      .Method("SetSkillName", &UISkillUpdateItem::SetSkillName)
      .Field("skillName", &UISkillUpdateItem::skillName);
}

}  // namespace OmbrelClient::Framework
