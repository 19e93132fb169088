/*
 * Keeps an effect at a model's position through two coroutines that hold the action only weakly
 * and lock it again at each step. FollowEffect has LiveActions keep the action while they run, and
 * OnDestroy releases it. Restarting, clearing and destroying all go through StopTasks, so a new
 * pair of tasks starts only after the old one is stopped.
 */
#include "actions/PlayModelEffectAction.h"

#include "actions/LiveActions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::Character {

namespace {

constexpr float kStep = 0.033f;
using Weak = std::weak_ptr<PlayModelEffectAction>;

bool Gone(const engine::Ref<engine::GameObject>& go) { return !go; }

engine::Routine LifeCheck(Weak weak) {
  while (true) {
    {
      // The inner block drops this strong reference before the co_yield; held across the wait, it
      // would keep the action alive from inside its own task.
      auto self = weak.lock();
      if (!self || self->isDestroyed()) co_return;
      if (Gone(self->entity)) {
        self->Clear();
        self->Destroy();
        co_return;
      }
    }
    co_yield engine::WaitForSeconds(kStep);
  }
}

engine::Routine Follow(Weak weak) {
  while (true) {
    {
      auto self = weak.lock();
      if (!self || self->isDestroyed() || Gone(self->entity)) co_return;
      if (self->entity->activeInHierarchy() && self->transEffect && self->transEntity)
        self->transEffect->set_position(self->transEntity->position() + self->offset);
    }
    co_yield engine::WaitForSeconds(kStep);
  }
}

}  // namespace

void PlayModelEffectAction::StopTasks() {
  if (lifeCheck) mCoroutineManager()->StopCoroutine(lifeCheck);
  if (followTask) mCoroutineManager()->StopCoroutine(followTask);
  lifeCheck = nullptr;
  followTask = nullptr;
}

void PlayModelEffectAction::FollowEffect(const engine::Ref<engine::GameObject>& effect,
                                         const engine::Ref<engine::GameObject>& model, const engine::Vector3& off) {
  StopTasks();
  // Both tasks read these fields through the action, so they are set before the tasks start.
  entity = model;
  objEffect = effect;
  transEffect = effect ? effect->transformRef() : nullptr;
  transEntity = model ? model->transformRef() : nullptr;
  offset = off;
  Weak weak = std::static_pointer_cast<PlayModelEffectAction>(shared_from_this());
  LiveActions::Keep(self());
  lifeCheck = mCoroutineManager()->StartCoroutine(LifeCheck(weak));
  followTask = mCoroutineManager()->StartCoroutine(Follow(weak));
}

void PlayModelEffectAction::OnDestroy() {
  StopTasks();
  BaseAction::OnDestroy();
  // Last, because this may drop the last strong reference to the action.
  LiveActions::Release(*this);
}

void PlayModelEffectAction::Clear() {
  StopTasks();
  if (objEffect) engine::Destroy(objEffect);
}

}  // namespace OmbrelClient::Character
