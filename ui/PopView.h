#pragma once
// PopView: the native pop-up window (template "Prefab/UI/PopView" of the
// built-in resource folder, top layer, destroyed at each close) with a
// message and one or two buttons. A button whose callback is set runs only
// the callback (the caller closes the pop-up when it wants); a button without
// one closes the pop-up. The open parameters say the form by their length:
// 3 (message, text, Lua function), 4 (message, text, callback, origin marker),
// 5 (message, two texts, two Lua functions), 6 (message, two texts, two
// callbacks, origin marker); callbacks travel as PopView::CallbackPtr.
// Main thread only.
#include <memory>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/math/Color32.h"
#include "ui/BaseView.h"

namespace OmbrelClient::Framework {

class UIPopView;

class PopView : public BaseView<PopView> {
 public:
  using Callback = engine::Delegate<void()>;
  using CallbackPtr = std::shared_ptr<Callback>;
  static constexpr engine::Color32 TITLE_COLOR{86, 57, 27, 255};
  static constexpr const char* kNativeOrigin = "native";

  PopView();

  void ShowOneButton(const std::string& shuoMingStr, const std::string& oneButtonStr, const Callback& callback);
  void ShowTwoButton(const std::string& shuoMingStr, const std::string& LeftButtonStr,
                     const std::string& RightButtonStr, const Callback& callback1, const Callback& callback2);
  void ShowOneButtonCustomColor(const std::string& shuoMingStr, const std::string& oneButtonStr,
                                const Callback& callback);
  void ShowTwoButtonCustomColor(const std::string& shuoMingStr, const std::string& LeftButtonStr,
                                const std::string& RightButtonStr, const Callback& callback1,
                                const Callback& callback2);

  // The button steps: the callback when set, else the pop-up closes.
  void OnClickLeftButton();
  void OnClickRightButton();
  void RefreshUI_Btn() {}

  engine::Ref<UIPopView> mView;
  Callback onClickLeftButtonCallback;
  Callback onClickRightButtonCallback;

  // The colour mark of TITLE_COLOR put in front of messages.
  static std::string TitleColorCode();

 protected:
  void Init() override;
  void doUpdate() override;
  void CancelUpdateHandler() override;
  void Destroy() override;
};

}  // namespace OmbrelClient::Framework
