#include "ui/Registration.h"

#include "engine/base/TypeRegistry.h"
#include "ui/CtrlManager.h"
#include "ui/PanelManager.h"
#include "ui/CheckVersionView.h"
#include "ui/PopView.h"
#include "ui/TweenManager.h"
#include "ui/TweenPlay.h"
#include "ui/UnscaledAnimation.h"
#include "ui/TweenRegister.h"
#include "ui/UIPopView.h"
#include "ui/ViewRoot.h"

namespace OmbrelClient::Framework {

// Registers the window layer's component types and its native window classes.
void RegisterUiTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Class<PanelManager, Manager>("OmbrelClient.Framework.PanelManager");
  TypeRegistry::Class<ViewRoot, engine::Behaviour>("OmbrelClient.Framework.ViewRoot")
      .Field("go", &ViewRoot::go)
      .Field("root", &ViewRoot::root)
      .Field("ui_root", &ViewRoot::ui_root)
      .Field("uiCamera", &ViewRoot::uiCamera)
      .Field("uiEffectCamera", &ViewRoot::uiEffectCamera);
  TypeRegistry::Class<UIPopView, engine::Behaviour>("OmbrelClient.Framework.UIPopView")
      .Field("popView_LeftButton", &UIPopView::popView_LeftButton)
      .Field("popView_RightButton", &UIPopView::popView_RightButton)
      .Field("popView_CenterButton", &UIPopView::popView_CenterButton)
      .Field("popView_ShuoMingLabel", &UIPopView::popView_ShuoMingLabel)
      .Field("popView_OneLabel", &UIPopView::popView_OneLabel)
      .Field("popView_TwoLabel", &UIPopView::popView_TwoLabel)
      .Field("popView_ThreeLabel", &UIPopView::popView_ThreeLabel);
  TypeRegistry::Class<UnscaledAnimation, engine::Behaviour>("OmbrelClient.Framework.UnscaledAnimation")
      .Field("animator", &UnscaledAnimation::animator);
  TypeRegistry::Class<TweenManager, engine::Behaviour>("OmbrelClient.Framework.TweenManager")
      .Field("finalTweener", &TweenManager::finalTweener)
      .Field("tweenScale", &TweenManager::tweenScale)
      .Field("tweeners", &TweenManager::tweeners);
  TypeRegistry::Class<TweenPlay, engine::Behaviour>("OmbrelClient.Framework.TweenPlay")
      .Field("tweenTarget", &TweenPlay::tweenTarget)
      .Field("playDirection", &TweenPlay::playDirection)
      .Field("includeChildren", &TweenPlay::includeChildren)
      .Field("style", &TweenPlay::style)
      .Message("Begin", &TweenPlay::Begin)
      .Message("PlayForward", &TweenPlay::PlayForward)
      .Message("PlayReverse", &TweenPlay::PlayReverse);
  TypeRegistry::Class<TweenRegister, engine::Behaviour>("OmbrelClient.Framework.TweenRegister")
      .Field("tweeners", &TweenRegister::tweeners);

  // Native window classes: known to the type registry (the registry's search
  // walks it) and made through their window factory.
  TypeRegistry::Class<PopView>("OmbrelClient.Framework.PopView");
  CtrlManager::RegisterViewClass("OmbrelClient.Framework.PopView", [] { return std::make_shared<PopView>(); });
  CheckVersionView::RegisterTypes();
}

}  // namespace OmbrelClient::Framework
