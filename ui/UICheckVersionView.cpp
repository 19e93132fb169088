/*
 * Drives the update screen's bar, tip and number label, either by direct setters or by a
 * frame-by-frame animation. StartLoadingAni stores the target, starts LoadingAnim and stores the
 * finish callback; the routine then moves currentProgress and feeds it to SetProgress and
 * SetProgressText once a frame. The running flag links the two ends: the routine clears it when
 * the bar is full and reports the finish one frame later. The setters skip widgets that are not
 * set, so a template may leave some out.
 */
#include "ui/UICheckVersionView.h"

#include <algorithm>
#include <cstdio>

namespace OmbrelClient::Framework {

namespace {
// The buffer holds even the largest float: a sign, 39 digits, the point and two decimals make 43
// characters.
std::string Fixed2(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}
}  // namespace

void UICheckVersionView::ShowBackground(bool show) {
  if (Layer1) Layer1->SetActive(show);
}

void UICheckVersionView::ShowProgress(bool show) {
  if (show && Layer1) Layer1->SetActive(true);
  if (Layer2) Layer2->SetActive(show);
}

void UICheckVersionView::SetTipText(const std::string& text) {
  if (layer2_Tips_Label) layer2_Tips_Label->text = text;
}

void UICheckVersionView::SetProgress(float value) {
  if (layer2_Progress) layer2_Progress->set_value(value / 100.0f);
}

// The counter is hidden before the check for the percentage label, so it goes away even on a
// template without that label. The cap matters while the animation overshoots: steps of 40 take 80
// to 120, and the text still reads 100.00%.
void UICheckVersionView::SetProgressText(float value) {
  if (layer2_Count_Label) layer2_Count_Label->gameObject()->SetActive(false);
  if (!layer2_Progress_Label) return;
  layer2_Progress_Label->gameObject()->SetActive(true);
  layer2_Progress_Label->text = Fixed2(std::min(value, 100.0f)) + "%";
}

void UICheckVersionView::SetCountProgress(int32_t current, int32_t total) {
  // Both counts become floats before the division: 3 of 4 gives 0.75, where an integer division
  // would give 0.
  if (layer2_Progress) layer2_Progress->set_value(static_cast<float>(current) / static_cast<float>(total));
}

void UICheckVersionView::SetCountText(int32_t current, int32_t total) {
  if (layer2_Progress_Label) layer2_Progress_Label->gameObject()->SetActive(false);
  if (!layer2_Count_Label) return;
  layer2_Count_Label->gameObject()->SetActive(true);
  layer2_Count_Label->text = std::to_string(current) + "/" + std::to_string(total);
}

// The target is stored before the routine starts, because LoadingAnim derives its speed from it.
// The callback may be stored last: the routine's first pass finds running true and has to yield
// before it can reach the finish branch.
void UICheckVersionView::StartLoadingAni(float target, float step, std::function<void()> finish) {
  targetProgress = target;
  running = true;
  if (LoadingAnimCoroutine.running()) StopCoroutine(LoadingAnimCoroutine);
  LoadingAnimCoroutine = StartCoroutine(LoadingAnim(step));
  FinishFunction = std::move(finish);
}

engine::Routine UICheckVersionView::LoadingAnim(float step) {
  while (!inited) co_yield engine::WaitForNextFrame{};
  // The speed is fixed at the start: a later target does not change it.
  const float speed = targetProgress * step;
  currentProgress = 0.0f;
  for (;;) {
    if (!running) {
      // The callback is moved into a local first, so it stays alive while it runs and may itself
      // store a new FinishFunction without that one being cleared afterwards.
      auto finish = std::move(FinishFunction);
      FinishFunction = nullptr;
      if (finish) finish();
      co_return;
    }
    // Read again on every pass, so SetTargetProgress can steer a running animation or let it end.
    const float t = targetProgress;
    float c = currentProgress;
    if (t != 0.0f && c < t) {
      c += speed;
    } else if (t != 0.0f && t == 100.0f) {
      // Snaps an overshoot back to exactly 100. Clearing running here leaves one more yield before
      // the finish callback, so the full bar is set first.
      c = 100.0f;
      running = false;
    } else if (t != 0.0f && c < 100.0f) {
      // Beyond a target below 100 the bar keeps moving at the same speed. Once it has reached 100
      // with such a target, no branch applies and it holds there, still running, until the target
      // becomes 100 or 0.
      c += speed;
    } else if (t == 0.0f && c >= 100.0f) {
      c = 100.0f;
      running = false;
    }
    currentProgress = c;
    SetProgress(c);
    SetProgressText(c);
    co_yield engine::WaitForNextFrame{};
  }
}

}  // namespace OmbrelClient::Framework
