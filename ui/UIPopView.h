#pragma once
// UIPopView: the widget side of the native pop-up window, on its template:
// the three buttons, the message and the three button texts (set on the
// template). Shows one centre button or a left and a right one, with the
// texts and click handlers given. Main thread only.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace OmbrelClient::Framework {

class UIPopView : public engine::Behaviour {
 public:
  using Callback = engine::Delegate<void()>;

  engine::Ref<engine::UIButton> popView_LeftButton;
  engine::Ref<engine::UIButton> popView_RightButton;
  engine::Ref<engine::UIButton> popView_CenterButton;
  engine::Ref<engine::UILabel> popView_ShuoMingLabel;
  engine::Ref<engine::UILabel> popView_OneLabel;
  engine::Ref<engine::UILabel> popView_TwoLabel;
  engine::Ref<engine::UILabel> popView_ThreeLabel;

  // Activates or deactivates the objects of the left, right and centre buttons.
  void PopView_OpenOrClose(bool left, bool right, bool center);
  // Only the centre button, with its text; the message; the button's click
  // handlers replaced by callback.
  void ShowOneButton(const std::string& ShuoMing, const std::string& buttonShuoMing, const Callback& callback);
  // Only the left and right buttons, with their texts and handlers; the message.
  void ShowTwoButton(const std::string& ShuoMing, const std::string& buttonLeftShuoMing,
                     const std::string& buttonRightShuoMing, const Callback& callbackLeft,
                     const Callback& callbackRight);
};

}  // namespace OmbrelClient::Framework
