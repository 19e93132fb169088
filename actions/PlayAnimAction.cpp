/*
 * Plays an animation on the acting unit after a delay and, if the record asks for an end, stops it
 * after its time. OnPlay copies type and times from the record, registers the action with
 * LiveActions and starts a coroutine, which sends the requests to the unit's animation facade and
 * then destroys the action. The coroutine holds the action only weakly and locks it again after
 * each wait.
 */
#include "actions/PlayAnimAction.h"

#include <optional>

#include "actions/LiveActions.h"
#include "config_data/PerformData.h"
#include "config_data/PerformDataMgr.h"
#include "engine/base/Random.h"
#include "units/AnimationType.h"
#include "units/Entity.h"
#include "units/EntityFacadeForAnimController.h"

namespace OmbrelClient::Character {

namespace {

using Weak = std::weak_ptr<PlayAnimAction>;

bool UnitCanPlay(const PlayAnimAction& a) { return a.action_unit && a.action_unit->isLive(); }

void Request(PlayAnimAction& a, bool state, int32_t index) {
  if (!a.action_unit) return;
  if (auto facade = a.action_unit->FacadeAnimController())
    facade->PlayAnim(static_cast<AnimationType>(a.actionType), state, index, true);
}

// pick: the index to play, given the action (called once the delay passed).
template <class Pick>
engine::Routine AnimRoutine(Weak weak, Pick pick, bool needsList) {
  float delay = 0;
  {
    // The strong pointer lives only in this block, so the coroutine does not keep the action alive
    // while it waits.
    auto self = weak.lock();
    if (!self || self->isDestroyed()) co_return;
    if (!UnitCanPlay(*self) || !self->data || (needsList && !self->data->action_indexs)) {
      self->Destroy();
      co_return;
    }
    delay = self->actionDelayTime;
  }
  co_yield engine::WaitForSeconds(delay);
  // A negative value means no end step: the action goes right after its request and sends no stop.
  // This also covers an index of none.
  float endAfter = -1;
  {
    auto self = weak.lock();
    if (!self || self->isDestroyed()) co_return;
    auto index = pick(*self);
    if (index) Request(*self, true, *index);
    if (index && self->data->isEndAction) endAfter = self->actionTime;
    if (endAfter < 0) {
      self->Destroy();
      co_return;
    }
  }
  co_yield engine::WaitForSeconds(endAfter);
  // An action destroyed during the wait sends no stop request from here.
  if (auto self = weak.lock(); self && !self->isDestroyed()) {
    Request(*self, false, 0);
    self->Destroy();
  }
}

}  // namespace

void PlayAnimAction::OnPlay() {
  data = Core::Model::PerformDataMgr::Instance()->GetVo(performId);
  actionDelayTime = data->action_delay;
  actionType = data->action_type;
  actionTime = data->action_time;
  Weak weak = std::static_pointer_cast<PlayAnimAction>(shared_from_this());
  auto randomIndex = [](PlayAnimAction& a) -> std::optional<int32_t> {
    const auto& list = *a.data->action_indexs;
    // An empty list gives no index, so nothing is requested and the action destroys itself after
    // the delay.
    if (list.empty()) return std::nullopt;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list.size())))];
  };
  LiveActions::Keep(self());
  mCoroutineManager()->StartCoroutine(AnimRoutine(weak, randomIndex, true));
  OnRecordStart();
}

void PlayAnimAction::OnDestroy() {
  BaseAction::OnDestroy();
  LiveActions::Release(*this);
}

engine::Routine PlayAnimAction::PlayAnimRoutine() {
  Weak weak = std::static_pointer_cast<PlayAnimAction>(shared_from_this());
  // Uses the record's single index, so the routine is told not to require the index list.
  auto single = [](PlayAnimAction& a) -> std::optional<int32_t> { return a.data->action_index; };
  return AnimRoutine(weak, single, false);
}

}  // namespace OmbrelClient::Character
