#pragma once
// UITweener: base of the widget toolkit's tweens. While enabled (and not
// paused) a tweener advances its factor by the frame's time over `duration`
// seconds (unscaled time unless ignoreTimeScale is off), eases it and hands it
// to the kind's OnUpdate. Style Once ends at the end of its direction: the
// tweener disables itself and runs its finished callbacks (over the list as it
// was when they started); Loop wraps; PingPong turns round. `tweenGroup`
// orders tweeners in group sequences (negative: not sequenced). Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

class UITweener : public Behaviour {
 public:
  using Callback = Delegate<void()>;
  enum class Style : int32_t { Once = 0, Loop = 1, PingPong = 2 };
  enum class Method : int32_t { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };

  Style style = Style::Once;
  Method method = Method::Linear;
  float duration = 1.0f;
  float delay = 0.0f;
  bool ignoreTimeScale = true;
  int32_t tweenGroup = 0;
  bool isPause = false;
  std::vector<Callback> onFinished;
  // Names of bus messages that restart the tweener; the client resolves them.
  std::vector<std::string> eventCodes;

  // The linear progress 0..1 and the direction (+1 forwards, -1 backwards).
  float tweenFactor() const { return factor_; }
  int32_t direction() const { return forward_ ? 1 : -1; }

  // Back to the start of the current direction, sampled there.
  void ResetToBeginning();
  // Sets the direction, resets to its start and enables the tweener.
  void Replay(bool forward);
  // Reset, then play in the direction the tweener last had.
  void Begin() { Replay(forward_); }
  // Plays on from where the factor stands, in the given direction.
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Flips the direction and plays on.
  void Toggle() { Play(!forward_); }
  // Samples the tweener at a factor (0..1) as if it stood there.
  void Sample(float factor, bool isFinished);

  // Adds a finished callback unless an equal one is listed; removes one.
  void AddOnFinished(const Callback& cb);
  void RemoveOnFinished(const Callback& cb);
  // Replaces the finished callbacks by this one.
  void SetOnFinished(const Callback& cb);

  virtual void SetStartToCurrentValue() {}
  virtual void SetEndToCurrentValue() {}

  void Update() override;

  // The tweener T of go, added when missing: `setup` sets its values, then it
  // runs `duration` seconds forwards from the start, once; a duration <= 0
  // samples the end at once and leaves the tweener disabled.
  template <class T, class Setup>
  static Ref<T> BeginWithDuration(const Ref<GameObject>& go, float duration, Setup setup);

 protected:
  // The kind's property at the eased factor.
  virtual void OnUpdate(float factor, bool isFinished) = 0;

 private:
  void Finish();
  float Ease(float f) const;
  float factor_ = 0.0f;
  float delayLeft_ = 0.0f;
  bool forward_ = true;
};

template <class T, class Setup>
Ref<T> UITweener::BeginWithDuration(const Ref<GameObject>& go, float duration, Setup setup) {
  if (!go) return Ref<T>();
  Ref<T> t = go->GetComponent<T>();
  if (!t) t = go->AddComponent<T>();
  setup(*t);
  t->style = Style::Once;
  t->duration = duration;
  t->forward_ = true;
  t->factor_ = 0.0f;
  t->set_enabled(true);
  if (duration <= 0.0f) {
    t->Sample(1.0f, true);
    t->set_enabled(false);
  }
  return t;
}

}  // namespace engine
