/*
 * Switches the pop-up between its one-button and two-button forms. Both forms first set the
 * visibility of all three buttons, then write the texts and replace the click handlers of the
 * buttons they show, so one window object can be reused for successive messages. Widgets that are
 * not set are skipped.
 */
#include "ui/UIPopView.h"

#include "engine/scene/GameObject.h"

namespace OmbrelClient::Framework {

namespace {
void Show(const engine::Ref<engine::UIButton>& button, bool active) {
  if (button) button->gameObject()->SetActive(active);
}
void SetText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
  if (label) label->text = text;
}
// Clearing first is what makes reuse work: without it, a click on a reused button would also run
// the callback of the previous message.
void SetHandler(const engine::Ref<engine::UIButton>& button, const UIPopView::Callback& callback) {
  if (!button) return;
  button->onClick.Clear();
  button->onClick.Add(callback);
}
}  // namespace

void UIPopView::PopView_OpenOrClose(bool left, bool right, bool center) {
  Show(popView_LeftButton, left);
  Show(popView_RightButton, right);
  Show(popView_CenterButton, center);
}

// popView_ThreeLabel belongs to the centre button; the left and right buttons use popView_OneLabel
// and popView_TwoLabel.
void UIPopView::ShowOneButton(const std::string& ShuoMing, const std::string& buttonShuoMing, const Callback& callback) {
  PopView_OpenOrClose(false, false, true);
  SetText(popView_ThreeLabel, buttonShuoMing);
  SetText(popView_ShuoMingLabel, ShuoMing);
  SetHandler(popView_CenterButton, callback);
}

// The centre button keeps the text and handler of an earlier ShowOneButton; it is merely inactive
// until that form is shown again.
void UIPopView::ShowTwoButton(const std::string& ShuoMing, const std::string& buttonLeftShuoMing,
                              const std::string& buttonRightShuoMing, const Callback& callbackLeft,
                              const Callback& callbackRight) {
  PopView_OpenOrClose(true, true, false);
  SetText(popView_ShuoMingLabel, ShuoMing);
  SetText(popView_OneLabel, buttonLeftShuoMing);
  SetText(popView_TwoLabel, buttonRightShuoMing);
  SetHandler(popView_LeftButton, callbackLeft);
  SetHandler(popView_RightButton, callbackRight);
}

}  // namespace OmbrelClient::Framework
