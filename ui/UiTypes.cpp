/*
 * Enters the window layer's types into the engine's type registry under string names, and gives
 * the pop-up window its factory. Component rows name the C++ class, its base and the members
 * reachable by name. The strings are separate from the C++ identifiers, so renaming a member
 * leaves its registered name as it was, and whatever refers to the field by name depends on that
 * string. The entries exist once RegisterUiTypes has run, so it has to come before any lookup that
 * relies on them.
 */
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
#include "ui/HurtPointUpdate.h"
#include "ui/QuillonBaseHud.h"
#include "ui/QuillonWidgetsGroup.h"
#include "ui/SkillControl.h"
#include "ui/UIBattleFont.h"
#include "ui/UIBloodBar.h"
#include "ui/UISkillUpdateItem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "scene_control/SetParticleColors.h"
#include "units/Entity.h"

namespace OmbrelClient::Framework {

// Registers the window layer's component types and its native window classes.
void RegisterUiTypes() {
  using engine::TypeRegistry;
  // The base here is Manager, not Behaviour; View::OpenView gets this object through AppFacade's
  // GetManager.
  TypeRegistry::Class<PanelManager, Manager>("OmbrelClient.Framework.PanelManager");
  // View::Load puts new windows under the root field. If that is not set, Load logs an error and
  // no window appears.
  TypeRegistry::Class<ViewRoot, engine::Behaviour>("OmbrelClient.Framework.ViewRoot")
      .Field("go", &ViewRoot::go)
      .Field("root", &ViewRoot::root)
      .Field("ui_root", &ViewRoot::ui_root)
      .Field("uiCamera", &ViewRoot::uiCamera)
      .Field("uiEffectCamera", &ViewRoot::uiEffectCamera);
  // UIPopView skips null widgets without a message, so a field name that does not match the
  // template would show up as a missing text or a dead button, not as an error.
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
  // View::OpenSequence finds these components by type in the window's tree and gives them its
  // tween-end callback.
  TypeRegistry::Class<TweenManager, engine::Behaviour>("OmbrelClient.Framework.TweenManager")
      .Field("finalTweener", &TweenManager::finalTweener)
      .Field("tweenScale", &TweenManager::tweenScale)
      .Field("tweeners", &TweenManager::tweeners);
  // Besides its fields, this class registers three methods as messages, so they too are known by
  // name.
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
  TypeRegistry::Class<UIBloodBar, engine::Behaviour>("OmbrelClient.Framework.UIBloodBar")
      .Field("inCombat", &UIBloodBar::inCombat)
      .Field("node", &UIBloodBar::node)
      .Field("mfrontBloodSprite", &UIBloodBar::mfrontBloodSprite)
      .Field("mslideBloodSprite", &UIBloodBar::mslideBloodSprite)
      .Field("mheight", &UIBloodBar::mheight);
  TypeRegistry::Class<UIBattleFont, engine::Behaviour>("OmbrelClient.Framework.UIBattleFont")
      .Field("wenzi", &UIBattleFont::wenzi)
      .Field("shuzi", &UIBattleFont::shuzi)
      .Field("maxDepth", &UIBattleFont::maxDepth);
  TypeRegistry::Class<HurtPointUpdate, engine::Behaviour>("OmbrelClient.Framework.HurtPointUpdate")
      .Field("pooled", &HurtPointUpdate::pooled)
      .Field("moveItem", &HurtPointUpdate::moveItem)
      .Field("label", &HurtPointUpdate::label);
  // SpriteLock2 may stay unset, since the item then looks for its child object. The two lock flags
  // are not registered; they start as false and are changed by SetLock.
  TypeRegistry::Class<UISkillUpdateItem, engine::Behaviour>("OmbrelClient.Framework.UISkillUpdateItem")
      .Field("SpriteLock", &UISkillUpdateItem::SpriteLock)
      .Field("SpriteLock2", &UISkillUpdateItem::SpriteLock2)
      .Field("skillName", &UISkillUpdateItem::skillName)
      .Field("itemIndex", &UISkillUpdateItem::itemIndex);
  // The Quillon classes are registered under bare names, without the OmbrelClient.Framework prefix
  // of the other rows, and have to be looked up that way.
  TypeRegistry::Class<QuillonHudTarget, engine::Behaviour>("QuillonHudTarget");
  TypeRegistry::Class<QuillonBaseHud, engine::Behaviour>("QuillonBaseHud")
      .Field("target", &QuillonBaseHud::target)
      .Field("modelCamera", &QuillonBaseHud::modelCamera)
      .Field("offset", &QuillonBaseHud::offset);
  // The base is QuillonBaseHud, so this row adds just spriteBlood; target, modelCamera and offset
  // are in the row of the base, which comes first.
  TypeRegistry::Class<QuillonBloodHud, QuillonBaseHud>("QuillonBloodHud").Field("spriteBlood", &QuillonBloodHud::spriteBlood);
  TypeRegistry::Class<QuillonWidgetsGroup, engine::Behaviour>("QuillonWidgetsGroup");
  TypeRegistry::Class<SkillControl, engine::Behaviour>("OmbrelClient.Framework.SkillControl")
      .Field("pressedTimeLength", &SkillControl::pressedTimeLength)
      .Field("skilleffmove", &SkillControl::skilleffmove)
      .Field("isActive", &SkillControl::isActive);

  // Native window classes: known to the type registry (the registry's search
  // walks it) and made through their window factory.
  TypeRegistry::Class<PopView>("OmbrelClient.Framework.PopView");
  // The name must be the same string as in the registry row above, so that a class found there
  // also has a factory here. Every call of the factory makes a new window object.
  CtrlManager::RegisterViewClass("OmbrelClient.Framework.PopView", [] { return std::make_shared<PopView>(); });
  CheckVersionView::RegisterTypes();
}

}  // namespace OmbrelClient::Framework
