/*
 * Sends one missile through a list of targets in order and then back to the caster. The index
 * holds the whole route: inside the list it selects a target, past the end the goal becomes the
 * caster. Entry 0 of the skill's hit performs plays at each target reached, entry 1 at the caster
 * on return. The action then stays until a timed end effect is over.
 */
#include "actions/DragonMissileAction.h"

#include "actions/ActionManager.h"
#include "actions/PlayEffectAction.h"
#include "config_data/PerformData.h"
#include "config_data/SkillData.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "engine/runtime/WaitInstruction.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

namespace {

// The skill's hit perform at the index, when the entry is a valid id.
std::optional<std::string> HitPerform(const Core::Model::SkillData* skill, size_t index) {
  if (!skill || !skill->hit_actions || skill->hit_actions->size() <= index) return std::nullopt;
  const std::string& id = (*skill->hit_actions)[index];
  if (!Utils::StringUtils::CheckValid(id)) return std::nullopt;
  return id;
}

}  // namespace

void DragonMissileAction::OnPlay() {
  // With an empty list the index would be past the end from the start, and the missile would take
  // the caster as its first goal.
  if (!targetEntity || targetEntity->empty()) {
    ClientLogger::Info("==> " + mActionName() + " Error : No Targets !! performId = " + performId);
    Destroy();
    return;
  }
  MissileAction::OnPlay();
}

void DragonMissileAction::LetGo() {
  endEffect_.reset();
  targetEntity.reset();
  MissileAction::LetGo();
}

bool DragonMissileAction::InList() const {
  return targetEntity && curTargetIndex >= 0 && static_cast<size_t>(curTargetIndex) < targetEntity->size();
}

engine::Ref<Entity> DragonMissileAction::GetCurTarget() const {
  return InList() ? (*targetEntity)[static_cast<size_t>(curTargetIndex)] : action_unit;
}

std::optional<engine::Vector3> DragonMissileAction::GetTargetPosition() {
  if (auto target = GetCurTarget()) return target->GetCenter();
  return std::nullopt;
}

bool DragonMissileAction::CheckTargetExist() {
  auto target = GetCurTarget();
  return target && target->isLive();
}

void DragonMissileAction::OnHit(const std::shared_ptr<BaseAction>&, const engine::Ref<Entity>& target) {
  if (auto id = HitPerform(skillData.get(), 0))
    AddAction(ActionManager::PlayEffect(*id, target, std::nullopt, std::nullopt, true));
}

void DragonMissileAction::OnEnd() {
  // From here the action is inactive but not destroyed. The final waiting loop therefore does not
  // test isActive, which the flight loop answers with Destroy.
  set_isActive(false);
  if (auto id = HitPerform(skillData.get(), 1)) {
    endEffect_ = ActionManager::PlayEffect(*id, action_unit, std::nullopt, std::nullopt, true);
    AddAction(endEffect_);
  }
}

engine::Routine DragonMissileAction::Missile_Coroutine() {
  // shared_from_this requires that a shared pointer already owns the action; the coroutine itself
  // receives only a weak one.
  return Flight(std::static_pointer_cast<DragonMissileAction>(shared_from_this()));
}

engine::Routine DragonMissileAction::Flight(std::weak_ptr<DragonMissileAction> weak) {
  auto live = [&weak] { return LiveAction(weak); };
  float delay = 0;
  if (auto self = live()) delay = GetPerformEffectDelay(self->action_unit, self->data.get());
  else co_return;
  if (delay > 0) co_yield engine::WaitForSeconds(delay);
  {
    auto self = live();
    if (!self) co_return;
    self->SetPosition();
    self->curTargetIndex = 0;
  }
  bool returned = false;
  while (!returned) {
    {
      auto self = live();
      if (!self) co_return;
      const float step = self->EffectSpeed() * kStepTime * kSpeedFactor;
      // Repeats only after a hit, with the full step each time: hitting two targets and falling
      // short of the third calls MoveDelta three times before the wait.
      while (true) {
        if (!self->isActive() || !self->transform()) {
          self->Destroy();
          co_return;
        }
        // A dead or missing target gets no hit effect and costs one step. If all targets are dead,
        // the index runs past the end and the missile still returns to the caster.
        if (!self->CheckTargetExist()) {
          if (!self->InList()) {
            // The caster is gone or dead: there is nothing to return to.
            self->Destroy();
            co_return;
          }
          ++self->curTargetIndex;  // skipped; the next goal is taken at the next step
          break;
        }
        float remaining = 0;
        // The dereference relies on the check above: a goal that exists yields a position.
        self->MoveDelta(*self->GetTargetPosition(), step, remaining);
        if (remaining > self->MinDistance(step)) break;
        if (!self->InList()) {
          self->OnEnd();
          returned = true;
          break;
        }
        self->OnHit(self->mPlayEffectAction, self->GetCurTarget());
        ++self->curTargetIndex;  // on to the next goal within this step
      }
    }
    if (!returned) co_yield engine::WaitForSeconds(kStepTime);
  }
  // Stay while the end effect shows; it ends on its own after its time.
  while (true) {
    auto self = live();
    if (!self) co_return;
    auto end = std::dynamic_pointer_cast<PlayEffectAction>(self->endEffect_);
    // An end effect without a positive time gives no end to wait for, so the action goes at once,
    // as it does when there is no effect.
    const bool timed = end && end->data && end->data->effect_time > 0;
    if (!end || end->isDestroyed() || !timed) {
      self->Destroy();
      co_return;
    }
    // Released before the wait, or the suspended coroutine would keep the action alive.
    self.reset();
    co_yield engine::WaitForSeconds(kStepTime);
  }
}

}  // namespace OmbrelClient::Character
