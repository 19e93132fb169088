#pragma once
// TweenPlay: plays the tweeners of an object group by group, in the order of
// their tween group numbers (negative groups are left alone): the tweeners of
// one group start together, the next group starts when the last tweener of
// the current one has finished. The sequence runs once, in a loop or back and
// forth (the tweeners themselves are made Once), forwards or backwards; a
// Once sequence runs onFinished at its end. Templates bind the operations to
// widget events; the component collects and resets its tweeners when it
// wakes, and plays nothing by itself. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/UITweener.h"

namespace OmbrelClient::Framework {

class TweenPlay : public engine::Behaviour {
 public:
  enum class Direction : int32_t { Reverse = -1, Toggle = 0, Forward = 1 };
  using Callback = engine::UITweener::Callback;

  // The object whose tweeners are played; null: this component's object.
  engine::Ref<engine::GameObject> tweenTarget;
  Direction playDirection = Direction::Forward;
  // Also the tweeners of the target's active descendants.
  bool includeChildren = false;
  // The taken tweeners, by group ascending.
  std::vector<engine::Ref<engine::UITweener>> mTweens;
  // Position in mTweens of the group being played: its last tweener while a
  // group plays forwards, its first backwards.
  int32_t index = 0;
  // Tweeners of the current group that have not finished.
  int32_t count = 0;
  std::vector<Callback> onFinished;
  engine::UITweener::Style style = engine::UITweener::Style::Once;

  const std::vector<Callback>& OnEnd() const { return onFinished; }

  void Awake() override;
  // Takes its callback out of the tweeners' lists.
  void OnDestroy() override;

  void Begin();
  void Play(Direction direction);
  void PlayForward() { Play(Direction::Forward); }
  void PlayReverse() { Play(Direction::Reverse); }
  // Plays the group at index.
  void Play();
  void ResetToBeginning();
  void Toggle();
  void Pause();
  void Resume();
  void SetStartToCurrentValue();
  void SetEndToCurrentValue();
  // Adds the callback to that tweener's finished list when it is taken.
  void AddTweenEvent(const engine::Ref<engine::UITweener>& tweener, const Callback& callback);

  // Run by each finished tweener of the sequence.
  void PlayNext();

 private:
  // Collects, sorts and prepares the target's tweeners.
  void UpdateTween();
  // The tweeners of the group of mTweens[at].
  std::vector<engine::Ref<engine::UITweener>> GroupAt(int32_t at) const;
};

}  // namespace OmbrelClient::Framework
