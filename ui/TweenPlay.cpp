/*
 * Chains tweeners into a sequence by counting finishes. UpdateTween collects and sorts them and
 * hooks PlayNext into their finished lists; Play starts the group at index and sets count to its
 * size. Each finish runs PlayNext, which moves index on and calls Play again once count reaches
 * zero. Begin has to collect, rewind and play in that order, because the rewind picks index from
 * the fresh list.
 */
#include "ui/TweenPlay.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace OmbrelClient::Framework {

using engine::Ref;
using engine::UITweener;

void TweenPlay::Awake() {
  UpdateTween();
  ResetToBeginning();
}

void TweenPlay::UpdateTween() {
  Ref<engine::GameObject> target = tweenTarget ? tweenTarget : gameObjectRef();
  mTweens.clear();
  if (!target) return;
  std::vector<Ref<UITweener>> found =
      includeChildren ? target->GetComponentsInChildren<UITweener>(false) : target->GetComponents<UITweener>();
  for (auto& t : found)
    if (t->tweenGroup >= 0) mTweens.push_back(t);
  // GroupAt and the index steps need each group to be contiguous; the stable sort also keeps the
  // collected order inside a group.
  std::stable_sort(mTweens.begin(), mTweens.end(),
                   [](const Ref<UITweener>& a, const Ref<UITweener>& b) { return a->tweenGroup < b->tweenGroup; });
  const Callback next = Callback::bind<&TweenPlay::PlayNext>(this);
  for (auto& t : mTweens) {
    t->ResetToBeginning();
    // The tweener must reach a finish for count to wait on; repeating is left to PlayNext and this
    // component's own style.
    t->style = UITweener::Style::Once;
    t->set_enabled(false);
    // Begin comes through here again with the same tweeners. The list must still hold this
    // callback once, or one finish would lower count twice.
    t->AddOnFinished(next);
  }
}

void TweenPlay::OnDestroy() {
  // Binding the same method and object gives an equal callback, which finds the entry to remove. A
  // tweener on another object could otherwise call into this component after its end.
  const Callback next = Callback::bind<&TweenPlay::PlayNext>(this);
  for (auto& t : mTweens)
    if (t.raw()) t->RemoveOnFinished(next);
  mTweens.clear();
}

// Any member's position gives the whole group, so it works both before and after Play shifts
// index. An empty list or a position out of range gives an empty group.
std::vector<Ref<UITweener>> TweenPlay::GroupAt(int32_t at) const {
  std::vector<Ref<UITweener>> group;
  if (at < 0 || static_cast<size_t>(at) >= mTweens.size()) return group;
  const int32_t g = mTweens[static_cast<size_t>(at)]->tweenGroup;
  for (auto& t : mTweens)
    if (t->tweenGroup == g) group.push_back(t);
  return group;
}

void TweenPlay::Begin() {
  UpdateTween();
  ResetToBeginning();
  Play();
}

void TweenPlay::Play(Direction direction) {
  playDirection = direction;
  Begin();
}

void TweenPlay::Play() {
  if (mTweens.empty()) return;
  if (playDirection == Direction::Toggle) {
    Toggle();
    return;
  }
  auto group = GroupAt(index);
  count = static_cast<int32_t>(group.size());
  // Index moves to the group's far end, so one step in PlayNext leaves the group. With groups 0,
  // 0, 2, 5 forwards, index 0 and count 2 give 1, and the next step reaches 2.
  if (playDirection == Direction::Forward) index += count - 1;
  else index -= count - 1;
  for (auto& t : group) t->Replay(playDirection == Direction::Forward);
}

void TweenPlay::ResetToBeginning() {
  if (mTweens.empty()) return;
  const int32_t last = static_cast<int32_t>(mTweens.size()) - 1;
  // A new collection may be shorter than the last one. Clamping needs last to be at least 0, hence
  // the return above; Toggle keeps the clamped position.
  index = std::clamp(index, 0, last);
  for (auto& t : GroupAt(index)) t->ResetToBeginning();
  if (playDirection == Direction::Reverse) index = last;
  else if (playDirection == Direction::Forward) index = 0;
}

void TweenPlay::Toggle() {
  for (auto& t : GroupAt(index)) t->set_enabled(!t->enabled());
}

void TweenPlay::Pause() {
  for (auto& t : GroupAt(index)) t->set_enabled(false);
}

void TweenPlay::Resume() {
  auto group = GroupAt(index);
  for (auto& t : group) t->set_enabled(true);
  count = static_cast<int32_t>(group.size());
  for (auto& t : group) t->Replay(playDirection == Direction::Forward);
}

void TweenPlay::SetStartToCurrentValue() {
  for (auto& t : mTweens) t->SetStartToCurrentValue();
}

void TweenPlay::SetEndToCurrentValue() {
  for (auto& t : mTweens) t->SetEndToCurrentValue();
}

void TweenPlay::AddTweenEvent(const Ref<UITweener>& tweener, const Callback& callback) {
  if (std::find(mTweens.begin(), mTweens.end(), tweener) != mTweens.end()) tweener->onFinished.push_back(callback);
}

void TweenPlay::PlayNext() {
  // In a group of two, the first finish leaves 1 and returns; the second goes on.
  if (--count != 0) return;
  const int32_t last = static_cast<int32_t>(mTweens.size()) - 1;
  if (playDirection == Direction::Forward) {
    ++index;
    if (index > last) {
      switch (style) {
        case UITweener::Style::Loop:
          index = 0;
          break;
        case UITweener::Style::Once: {
          index = last;
          // Runs over a copy, so a callback may change onFinished without breaking the loop.
          const std::vector<Callback> callbacks = onFinished;
          for (auto& cb : callbacks)
            if (cb) cb();
          return;
        }
        case UITweener::Style::PingPong:
          index = last;
          // Index stays on the end group, which therefore plays twice in a row: 0, 2, 5, then 5,
          // 2, 0.
          playDirection = Direction::Reverse;
          break;
      }
    }
  } else if (playDirection == Direction::Reverse) {
    // The old value is tested because index is already -1 when the first group has finished; each
    // case below brings it back into range.
    const int32_t old = index--;
    if (old == 0) {
      switch (style) {
        case UITweener::Style::Loop:
          index = last;
          break;
        case UITweener::Style::Once: {
          index = 0;
          const std::vector<Callback> callbacks = onFinished;
          for (auto& cb : callbacks)
            if (cb) cb();
          return;
        }
        case UITweener::Style::PingPong:
          index = 0;
          playDirection = Direction::Forward;
          break;
      }
    }
  }
  Play();
}

}  // namespace OmbrelClient::Framework
