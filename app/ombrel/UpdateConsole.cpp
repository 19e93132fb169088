/*
 * Polls the update screen and then its pop-up, remembering the last text of each so that an
 * unchanged one is not reported on every frame. The pop-up is looked at only while the update
 * screen is open and has its tip label.
 */
#include "app/ombrel/UpdateConsole.h"

#include <cstdio>

#include "ui/CheckVersionView.h"
#include "ui/PopView.h"
#include "ui/UICheckVersionView.h"
#include "ui/UIPopView.h"

namespace ombrel {

using OmbrelClient::Framework::CheckVersionView;
using OmbrelClient::Framework::PopView;
using OmbrelClient::Framework::UIPopView;

void UpdateConsole::AfterFrame() {
  auto screen = CheckVersionView::Instance();
  if (!screen || !screen->IsOpen() || !screen->mView || !screen->mView->layer2_Tips_Label) return;
  const std::string& tip = screen->mView->layer2_Tips_Label->text;
  if (!tip.empty() && tip != lastTip_) {
    lastTip_ = tip;
    std::printf("[update] %s\n", tip.c_str());
    std::fflush(stdout);
  }
  auto pop = PopView::Instance();
  if (!pop || !pop->IsOpen() || !pop->gameObject()) return;
  auto widgets = pop->gameObject()->GetComponent<UIPopView>();
  if (!widgets || !widgets->popView_ShuoMingLabel) return;
  // A copy, since the stripping below edits it in place.
  std::string question = widgets->popView_ShuoMingLabel->text;
  if (question == lastQuestion_) return;
  // Kept with its marks, because the next frame compares it with the raw label text.
  lastQuestion_ = question;
  // The message without the pop-up's colour marks.
  for (size_t at = question.find('['); at != std::string::npos; at = question.find('[')) {
    // "[ff0000]12[-]" becomes "12"; an unclosed "[" ends the loop, which would otherwise find it
    // forever.
    const size_t end = question.find(']', at);
    if (end == std::string::npos) break;
    question.erase(at, end - at + 1);
  }
  std::printf("[update] pop-up: %s\n", question.c_str());
  // Searched after stripping, so marks inside the phrase cannot hide it.
  if (acceptDownloads_ && question.find("本次需要下载") != std::string::npos) {
    std::printf("[update] pressed: %s\n", widgets->popView_TwoLabel ? widgets->popView_TwoLabel->text.c_str() : "");
    pop->OnClickRightButton();
  }
  std::fflush(stdout);
}

}  // namespace ombrel
