/*
 * Turns frame time into a clamped linear factor, eases it and passes it to the derived tween. The
 * stored factor stays linear, so easing never feeds back into progress and Play can resume from
 * it. Update uses up the delay, advances by one step and then applies the style; only Once reaches
 * Finish.
 */
#include "engine/ui/UITweener.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"

namespace engine {

float UITweener::Ease(float f) const {
  constexpr float kHalfPi = 1.57079632679f;
  switch (method) {
    case Method::EaseIn: return 1.0f - std::sin(kHalfPi * (1.0f - f));
    case Method::EaseOut: return std::sin(kHalfPi * f);
    // Slow at both ends: 0.25 gives about 0.09 and 0.75 about 0.91.
    case Method::EaseInOut: return f - std::sin(f * 2.0f * kHalfPi * 2.0f) / (4.0f * kHalfPi);
    case Method::Linear: break;
  }
  return f;
}

void UITweener::Sample(float factor, bool isFinished) {
  factor_ = Mathf::Clamp01(factor);
  OnUpdate(Ease(factor_), isFinished);
}

void UITweener::ResetToBeginning() {
  delayLeft_ = delay;
  Sample(forward_ ? 0.0f : 1.0f, false);
}

void UITweener::Replay(bool forward) {
  forward_ = forward;
  ResetToBeginning();
  set_enabled(true);
}

void UITweener::Play(bool forward) {
  forward_ = forward;
  set_enabled(true);
}

void UITweener::AddOnFinished(const Callback& cb) {
  if (!cb) return;
  if (std::find(onFinished.begin(), onFinished.end(), cb) == onFinished.end()) onFinished.push_back(cb);
}

void UITweener::RemoveOnFinished(const Callback& cb) {
  auto it = std::find(onFinished.begin(), onFinished.end(), cb);
  if (it != onFinished.end()) onFinished.erase(it);
}

void UITweener::SetOnFinished(const Callback& cb) {
  onFinished.clear();
  AddOnFinished(cb);
}

void UITweener::Update() {
  if (isPause) return;
  float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0.0f) return;
    // Time beyond the delay counts as progress: 0.1 left with a 0.25 frame leaves 0.15.
    dt = -delayLeft_;
    delayLeft_ = 0.0f;
  }
  // A zero duration gives a step large enough for Once to end in this update.
  const float step = duration > 0.0f ? dt / duration : 1000.0f;
  float f = factor_ + (forward_ ? step : -step);
  switch (style) {
    case Style::Loop:
      // Wraps both ways: 1.25 becomes 0.25 and -0.25 becomes 0.75.
      if (f > 1.0f) f -= std::floor(f);
      else if (f < 0.0f) f -= std::floor(f);
      Sample(f, false);
      return;
    case Style::PingPong:
      if (f > 1.0f) {
        // Reflects the overshoot: 1.3 becomes 0.7, now moving backwards.
        f = 1.0f - (f - std::floor(f));
        forward_ = false;
      } else if (f < 0.0f) {
        f = -f;
        f -= std::floor(f);
        forward_ = true;
      }
      Sample(f, false);
      return;
    case Style::Once:
      break;
  }
  if ((forward_ && f >= 1.0f) || (!forward_ && f <= 0.0f)) {
    // The exact end value is applied before callbacks run.
    Sample(forward_ ? 1.0f : 0.0f, true);
    Finish();
    return;
  }
  Sample(f, false);
}

void UITweener::Finish() {
  // Disabled first, so a callback that replays the tweener leaves it enabled.
  set_enabled(false);
  // A callback may change the list (replace, add, start the tweener again).
  const std::vector<Callback> callbacks = onFinished;
  for (const auto& cb : callbacks)
    if (cb) cb();
}

}  // namespace engine
