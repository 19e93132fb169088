#pragma once
// CheckVersionView: the native update screen, shown from the start of the
// client until the Lua login takes over. It has no logic of its own: while
// open it listens to the start-up and update messages of the numbered bus and
// turns each into a change of its widgets (UICheckVersionView) or a pop-up
// (PopView) asking to confirm a download or to retry after a failure. The
// update flow opens it; the start-up closes it after calling the Lua login.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Variant.h"
#include "ui/BaseView.h"

namespace OmbrelClient::Message {
class MobaMessage;
}

namespace OmbrelClient::Framework {

class UICheckVersionView;

class CheckVersionView : public BaseView<CheckVersionView> {
 public:
  CheckVersionView();

  engine::Ref<UICheckVersionView> mView;
  int32_t tar_Num = 0;  // files to download
  std::string mTipText;
  int32_t cur_Num = 0;  // the file in transfer, from 1

  void OnGetMsg(const std::shared_ptr<OmbrelClient::Message::MobaMessage>& msg);
  // The display change for one message number and its parameter.
  void SetState(int32_t id, const engine::Variant& param);

  // Pop-up buttons: quit; confirm the download; restart the whole client.
  void OnClickCancel();
  void OnClickDownload();
  void OnClickGameRestart();

  // The messages the screen follows, in subscription order.
  static const std::vector<int32_t>& Messages();
  // Registers the screen's window class and its widget component (start-up registration).
  static void RegisterTypes();

 protected:
  void Init() override;
  void RegisterUpdateHandler() override;
  void CancelUpdateHandler() override;
  void Destroy() override { mTipText.clear(); }
};

}  // namespace OmbrelClient::Framework
