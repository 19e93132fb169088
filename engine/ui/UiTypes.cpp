#include "engine/ui/UiTypes.h"

#include "engine/base/TypeRegistry.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void RegisterUiTypes() {
  TypeRegistry::Class<UIPanel, Behaviour>("engine.UIPanel")
      .Field("depth", &UIPanel::depth)
      .Field("renderQueue", &UIPanel::renderQueue)
      .Field("startingRenderQueue", &UIPanel::startingRenderQueue)
      .Field("alpha", &UIPanel::alpha);
  TypeRegistry::Class<UIWidget, Behaviour>("engine.UIWidget")
      .Field("color", &UIWidget::color)
      .Field("depth", &UIWidget::depth)
      .Field("width", &UIWidget::width)
      .Field("height", &UIWidget::height)
      .Field("raycastTarget", &UIWidget::raycastTarget);
  TypeRegistry::Class<UILabel, UIWidget>("engine.UILabel").Field("text", &UILabel::text).Field("fontSize", &UILabel::fontSize)
      .Field("bitmapFont", &UILabel::bitmapFont).Field("spacingX", &UILabel::spacingX);
  TypeRegistry::Class<UIFont, Behaviour>("engine.UIFont");
  TypeRegistry::Class<UISprite, UIWidget>("engine.UISprite")
      .Field("spriteName", &UISprite::spriteName)
      .Field("fillAmount", &UISprite::fillAmount);
  TypeRegistry::Class<UITexture, UIWidget>("engine.UITexture").Field("mainTexture", &UITexture::mainTexture);
  TypeRegistry::Class<UIButton, Behaviour>("engine.UIButton")
      .Field("isEnabled", &UIButton::isEnabled)
      .Message("OnClick", &UIButton::OnClick)
      .Message("OnPress", &UIButton::OnPress);
  TypeRegistry::Class<UISlider, Behaviour>("engine.UISlider")
      .Property(
          "value", [](const UISlider& s) { return Variant(s.value()); },
          [](UISlider& s, const Variant& v) {
            float f = 0;
            FieldTraits<float>::Assign(f, v);
            s.set_value(f);
          });
  TypeRegistry::Class<UIEventListener, Behaviour>("engine.UIEventListener")
      .Message("OnClick", &UIEventListener::OnClick)
      .Message("OnPress", &UIEventListener::OnPress)
      .Message("OnDrag", &UIEventListener::OnDrag)
      .Message("OnHover", &UIEventListener::OnHover);
  TypeRegistry::Class<UICamera, Behaviour>("engine.UICamera").Field("useTouch", &UICamera::useTouch);
  TypeRegistry::Class<UITweener, Behaviour>("engine.UITweener")
      .Field("style", &UITweener::style)
      .Field("method", &UITweener::method)
      .Field("duration", &UITweener::duration)
      .Field("delay", &UITweener::delay)
      .Field("ignoreTimeScale", &UITweener::ignoreTimeScale)
      .Field("tweenGroup", &UITweener::tweenGroup)
      .Field("eventCodes", &UITweener::eventCodes);
  TypeRegistry::Class<TweenPosition, UITweener>("engine.TweenPosition")
      .Field("from", &TweenPosition::from)
      .Field("to", &TweenPosition::to)
      .Field("worldSpace", &TweenPosition::worldSpace);
  TypeRegistry::Class<TweenScale, UITweener>("engine.TweenScale").Field("from", &TweenScale::from).Field("to", &TweenScale::to);
  TypeRegistry::Class<TweenRotation, UITweener>("engine.TweenRotation")
      .Field("from", &TweenRotation::from)
      .Field("to", &TweenRotation::to);
  TypeRegistry::Class<TweenAlpha, UITweener>("engine.TweenAlpha").Field("from", &TweenAlpha::from).Field("to", &TweenAlpha::to);
  TypeRegistry::Class<TweenColor, UITweener>("engine.TweenColor").Field("from", &TweenColor::from).Field("to", &TweenColor::to);
}

}  // namespace engine
