/*
 * Runs a splash link as two coroutines that share curTargetIndex. Draw waits out the delay, starts
 * the hop coroutine and then redraws the lines at a fixed step; doLinkJianShe hits the entry at
 * the index, waits and advances it. Both hold the action weakly and lock it again after every
 * wait, ending when it is gone.
 */
#include "actions/SputteringLinkAction.h"

#include "config_data/PerformData.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

namespace {

using Weak = std::weak_ptr<SputteringLinkAction>;

}  // namespace

void SputteringLinkAction::OnDestroy() {
  SputteringMissileAction::OnDestroy();
  if (auto owner = highEffAction.lock()) owner->Destroy();  // already destroyed: nothing more happens
}

// Unlike the base version, running past the end leaves the action alive, so drawing can ask for
// the target without ending the chain.
engine::Ref<Entity> SputteringLinkAction::GetCurTarget() {
  if (targetEntity && curTargetIndex >= 0 && curTargetIndex < static_cast<int32_t>(targetEntity->size()))
    return (*targetEntity)[static_cast<size_t>(curTargetIndex)];
  return {};
}

engine::Ref<Entity> SputteringLinkAction::GetPreTarget() {
  if (!targetEntity || targetEntity->empty()) return {};
  const int32_t count = static_cast<int32_t>(targetEntity->size());
  // With three entries, index 0 gives entry 2 and index 1 gives entry 0. With a single entry it
  // gives that same entry, so the line has no length.
  const int32_t pre = curTargetIndex <= 0 ? count - 1 : curTargetIndex - 1;
  return pre < count ? (*targetEntity)[static_cast<size_t>(pre)] : engine::Ref<Entity>();
}

void SputteringLinkAction::LinkTargets(const engine::Ref<engine::LineRenderer>& line, const engine::Ref<Entity>& start,
                                       const engine::Ref<Entity>& end) {
  if (!line || !start || !end) return;
  // A line template with fewer points would make the writes fail.
  if (line->positionCount() < 2) line->set_positionCount(2);
  line->SetPosition(0, start->GetCenter());
  line->SetPosition(1, end->GetCenter());
}

bool SputteringLinkAction::IsBack() {
  return !targetEntity || targetEntity->empty() || curTargetIndex >= static_cast<int32_t>(targetEntity->size());
}

void SputteringLinkAction::OnBack() { Destroy(); }

engine::Routine SputteringLinkAction::Missile_Coroutine() {
  return Draw(std::static_pointer_cast<SputteringLinkAction>(shared_from_this()));
}

engine::Routine SputteringLinkAction::Draw(Weak weak) {
  {
    auto self = LiveAction(weak);
    if (!self) co_return;
    self->curTargetIndex = 0;
    const float delay = self->data ? self->data->effect_delay : 0.0f;
    // Released before the wait, or the suspended coroutine would keep the action alive.
    self.reset();
    if (delay > 0) co_yield engine::WaitForSeconds(delay);
  }
  {
    auto self = LiveAction(weak);
    if (!self) co_return;
    self->mCoroutineManager()->StartCoroutine(doLinkJianShe(weak));
    self->SetPosition();
    self->lineRenderer.clear();
    if (self->mgameObject)
      self->lineRenderer = self->mgameObject->GetComponentsInChildren<engine::LineRenderer>(true);
  }
  while (true) {
    {
      auto self = LiveAction(weak);
      if (!self || !self->isActive()) co_return;
      const auto lines = self->lineRenderer;
      for (auto& line : lines) self->LinkTargets(line, self->GetCurTarget(), self->GetPreTarget());
    }
    co_yield engine::WaitForSeconds(kDrawStep);
  }
}

engine::Routine SputteringLinkAction::doLinkJianShe(Weak weak) {
  size_t count = 0;
  {
    auto self = LiveAction(weak);
    if (!self) co_return;
    self->set_isActive(true);
    // The number of hops is fixed here; the list's size is not read again.
    count = self->targetEntity ? self->targetEntity->size() : 0;
  }
  for (size_t i = 0; i < count; ++i) {
    float wait = 0;
    {
      auto self = LiveAction(weak);
      if (!self) co_return;
      // An absent entry is not hit but still takes its full interval.
      self->OnHit(self, self->GetCurTarget());
      // The damage may end the owner and with it this action, so check before waiting for another
      // hop.
      if (self->isDestroyed()) co_return;
      wait = self->speed;
    }
    co_yield engine::WaitForSeconds(wait);
    auto self = LiveAction(weak);
    if (!self) co_return;
    // Advanced after the wait, so the line stays on the entry just hit until the next hop. Three
    // entries at speed 0.5 are hit at 0, 0.5 and 1 s, and the action is destroyed at 1.5 s.
    ++self->curTargetIndex;
  }
  if (auto self = LiveAction(weak)) {
    self->set_isActive(false);
    self->Destroy();
  }
}

}  // namespace OmbrelClient::Character
