/*
 * Runs a skill's damage from play to self-destruction. OnPlay reads the skill record, makes the
 * node and picks a path: the HitCheck routine on the creator's targets, or a trigger volume whose
 * entries fill hitColliders and hitTargets. Both paths end in OnDamage, which invokes the
 * callback. That callback may end the action, so the routines hold it weakly and ask LiveAction
 * again after each wait. hitColliders records who holds a place in the volume, while hitTargets is
 * the list handed over and may be cut to one unit by a hit.
 */
#include "actions/DamageAction.h"

#include <algorithm>
#include <cmath>

#include "actions/ColliderChecker.h"
#include "config_data/PerformData.h"
#include "config_data/PerformDataMgr.h"
#include "config_data/SkillData.h"
#include "config_data/SkillDataPool.h"
#include "config_data/SkillTypes.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "units/Entity.h"
#include "units/UnitCollider.h"
#include "units/UnitFeature.h"

namespace OmbrelClient::Character {

using Core::Model::EffectiveRangeType;
using Core::Model::SkillTargetCamp;

DamageAction::DamageAction() : hitTargets(std::make_shared<EntityList>()) {}

std::shared_ptr<DamageAction> DamageAction::me() { return std::static_pointer_cast<DamageAction>(self()); }

void DamageAction::OnPlay() {
  skillData = ::SkillDataPool::Instance()->GetData(skillKey);
  // Without a record the action stays idle, with no node and no routine, until its owner destroys
  // it.
  if (!skillData) {
    ClientLogger::Error("DamageAction Error : skillData " + skillKey.mSkillID + " is null");
    return;
  }
  if (Utils::StringUtils::CheckValid(performId)) performData = Core::Model::PerformDataMgr::Instance()->GetVo(performId);
  hitTargets->clear();
  CreateNode(NodeType::DamageNode, skillKey.mSkillID);
  isCheckSingleTarget = false;
  isUseCollider = false;
  const auto& times = skillData->hitTimes;
  // The first hit time doubles as the mode when negative: -2 gives Single, while -0.5 truncates to
  // 0 and so gives Normal, as does a missing or empty list.
  damageType = times && !times->empty() && times->front() < 0
                   ? static_cast<ColliderDamageType>(static_cast<int32_t>(std::trunc(times->front())))
                   : ColliderDamageType::Normal;

  switch (skillData->hit_trigger_type) {
    case 1:
      StartHitCheck();
      return;
    case 2:
      break;
    default:
      ClientLogger::Error("==> DamageAction : 未指明命中类型，直接删除!");
      Destroy();
      return;
  }

  isUseCollider = true;
  mColliderChecker = mgameObject->GetComponent<ColliderChecker>();
  // A node made without the template still gets a checker, so that the
  // handlers below are never left without one.
  if (!mColliderChecker) mColliderChecker = mgameObject->AddComponent<ColliderChecker>();
  // The perform's collider range, else (range 0, or no perform record) the skill's.
  int32_t range = performData ? performData->colliderRangeType : 0;
  // A perform that names SelfCollider skips the shape altogether; range 0 takes both the type and
  // its parameters from the skill, never a mix of the two records.
  if (range != static_cast<int32_t>(EffectiveRangeType::SelfCollider)) {
    float p1 = 0, p2 = 0;
    if (range == 0) {
      range = skillData->effectiveRangeType;
      p1 = skillData->effectRange1, p2 = skillData->effectRange2;
    } else {
      p1 = performData->colliderParam1, p2 = performData->colliderParam2;
    }
    const float height = action_unit && action_unit->unitCollider ? action_unit->unitCollider->GetHeight() : 0.0f;
    mColliderChecker->CreateCollider(range, p1, p2, height);
  }
  using Handler = ColliderChecker::ObjectCallback::Handler;
  // Cleared first so that exactly one handler is connected; a second would report each entry
  // twice.
  mColliderChecker->OnColliderEnterCallback.Clear();
  mColliderChecker->OnColliderEnterCallback.Add(Handler::bind<&DamageAction::OnColliderEnter>(me()));
  mColliderChecker->OnColliderExitCallback.Clear();
  mColliderChecker->OnColliderExitCallback.Add(Handler::bind<&DamageAction::OnColliderExit>(me()));
  mColliderChecker->isActiveCollider = true;

  switch (static_cast<EffectiveRangeType>(range)) {
    case EffectiveRangeType::JuXing:
    case EffectiveRangeType::YuanXing:
    case EffectiveRangeType::ShanXing:
    case EffectiveRangeType::SelfCollider:
      isCheckSingleTarget = false;
      // Only Normal needs the timed routine, as the modes that damage do so on entry.
      if (damageType == ColliderDamageType::Normal) StartHitCheck();
      break;
    case EffectiveRangeType::Single:
      isCheckSingleTarget = true;
      break;
    case EffectiveRangeType::AllMap:
      break;
    default:  // no shape for it: 0 left by the skill, 7, or out of range
      Destroy();
      break;
  }
}

void DamageAction::OnStop() {
  BaseAction::OnStop();
  isCheckSingleTarget = false;
  isUseCollider = false;
  if (mColliderChecker.raw()) {
    mColliderChecker->isActiveCollider = false;
    mColliderChecker->OnColliderEnterCallback.Clear();
    mColliderChecker->OnColliderExitCallback.Clear();
  }
  // Empties the very list that was handed to the callback, so a receiver that needs the units
  // later must have copied them.
  hitTargets->clear();
  hitColliders.clear();
}

void DamageAction::OnDestroy() {
  BaseAction::OnDestroy();
  mColliderChecker.reset();
  OnDamageCallback.Clear();
}

// The delay runs in a new routine whose first step comes a frame later. With frames of 0.05 s, a
// last hit in frame 11 starts the 0.3 s in frame 12 and the action is gone in frame 18.
void DamageAction::Destroy(float delayTime) {
  mCoroutineManager()->StartCoroutine(DestroyAfter(me(), delayTime));
}

engine::Routine DamageAction::DestroyAfter(std::weak_ptr<DamageAction> weak, float seconds) {
  co_yield engine::WaitForSeconds(seconds);
  if (auto self = LiveAction(weak)) self->BaseAction::Destroy();
}

void DamageAction::StartHitCheck() { mCoroutineManager()->StartCoroutine(HitCheck(me())); }

engine::Routine DamageAction::HitCheck(std::weak_ptr<DamageAction> weak) {
  co_yield engine::WaitForEndOfFrame{};
  // Only the weak reference is held across waits: the action's own group owns
  // this routine, and a stop ends it.
  std::shared_ptr<Core::Model::SkillData> skill;
  {
    auto self = LiveAction(weak);
    if (!self) co_return;
    // Held strongly on its own, so the interval and the times stay readable between steps although
    // the action is not held.
    skill = self->skillData;
    if (skill->isGuide) {
      self->HitCheck_Damage();
    }
  }
  if (skill->isGuide) {
    const float interval = skill->guideInterval;
    if (interval > 0) {
      float sum = 0;
      // The sum is tested after the hit: interval 1 and time 3 go on at 1, 2 and 3 and stop at 4,
      // which with the hit at 0 makes five.
      do {
        co_yield engine::WaitForSeconds(interval);
        auto self = LiveAction(weak);
        if (!self) co_return;
        self->HitCheck_Damage();
        sum += interval;
      } while (sum <= skill->guideTime);
    } else {
      // Waits of 0 would hit every frame for ever: one hit, then the end.
      ClientLogger::Error("DamageAction Error : guideInterval " + std::to_string(interval) + " of skill " +
                          skill->skillId + " is not positive");
    }
    co_yield engine::WaitForSeconds(0.1f);
    if (auto self = LiveAction(weak)) self->BaseAction::Destroy();
    co_return;
  }
  // A missing list means no hits, only the delayed end; an empty one does the same by way of the
  // loop below.
  if (!skill->hitTimes) {
    if (auto self = LiveAction(weak)) self->Destroy(0.3f);
    co_return;
  }
  const std::vector<float> times = *skill->hitTimes;
  // Times of 0 or less hit in the same step, so [0, 0, 1] hits twice at once and again a second
  // later. The speed factor is read before each wait, so a change midway affects the remaining
  // ones: 0.5 at factor 2 waits 0.25 s.
  for (float t : times) {
    if (t > 0) {
      float wait = t;
      if (skill->IsAttack()) {
        auto self = LiveAction(weak);
        if (!self) co_return;
        // The factor is at least 0.1, so the division is defined.
        if (self->action_unit) wait = t * (1 / self->action_unit->attack_speed_factor());
      }
      co_yield engine::WaitForSeconds(wait);
    }
    auto self = LiveAction(weak);
    if (!self) co_return;
    self->HitCheck_Damage();
  }
  if (auto self = LiveAction(weak)) self->Destroy(0.3f);
}

void DamageAction::HitCheck_Damage() {
  if (!skillData) return;
  switch (static_cast<SkillTargetCamp>(skillData->targetCamp)) {
    case SkillTargetCamp::None:
      return;
    case SkillTargetCamp::Self:
      // The caster replaces whatever the volume had collected, for either trigger type.
      hitTargets->assign(1, action_unit);
      OnDamage(self(), hitTargets);
      return;
    default:
      break;
  }
  if (skillData->hit_trigger_type == 1) {
    if (skillTargets) OnDamage(self(), skillTargets);
  } else if (skillData->hit_trigger_type == 2) {
    ForgetDestroyed();
    OnDamage(self(), hitTargets);
  }
}

// Dropping the objects as well as the units frees their places under max_num.
void DamageAction::ForgetDestroyed() {
  std::erase_if(*hitTargets, [](const engine::Ref<Entity>& unit) { return !unit; });
  std::erase_if(hitColliders, [](const engine::Ref<engine::GameObject>& obj) { return !obj; });
}

void DamageAction::OnDamage(const std::shared_ptr<BaseAction>& action, const EntityListRef& targets) {
  if (targets && !targets->empty() && !OnDamageCallback.empty()) OnDamageCallback.Invoke(action, targets);
}

void DamageAction::OnDamage(const std::shared_ptr<BaseAction>& action, const engine::Ref<Entity>& target) {
  if (OnDamageCallback.empty() || !target) return;
  // Shrinks hitTargets to this unit while hitColliders keeps everyone inside. The target must not
  // refer to an element of hitTargets, as assign overwrites them; the callers pass a local Ref.
  hitTargets->assign(1, target);
  OnDamageCallback.Invoke(action, hitTargets);
}

void DamageAction::OnColliderEnter(const engine::Ref<engine::GameObject>& colliderObject) {
  if (!isUseCollider) return;
  auto keep = self();  // a damage handler may drop the last other holder
  if (isCheckSingleTarget) {
    if (!skillTargets || skillTargets->empty()) return;
    const engine::Ref<Entity> first = skillTargets->front();
    if (!first || !(first->gameObjectRef() == colliderObject)) return;
    // A dead target is not damaged, but its entry still ends the action.
    if (first->isLive()) OnDamage(self(), first);
    BaseAction::Destroy();
    return;
  }
  engine::Ref<Entity> unit;
  switch (damageType) {
    case ColliderDamageType::ContinuesCollider:
      if (TryAddTarget(colliderObject, unit)) OnDamage(self(), unit);
      break;
    // Any report starts the countdown, even of a unit that is not accepted. Later entries still do
    // damage until it runs out: an ally reported in frame 1 ends the volume in frame 8, and an
    // enemy entering in frame 2 is hit.
    case ColliderDamageType::Single:
      if (TryAddTarget(colliderObject, unit)) OnDamage(self(), unit);
      if (!isDestroyed()) Destroy(0.3f);
      break;
    case ColliderDamageType::Normal:
      TryAddTarget(colliderObject, unit);
      break;
    default:
      break;
  }
}

void DamageAction::OnColliderExit(const engine::Ref<engine::GameObject>& colliderObject) {
  if (!isUseCollider) return;
  auto at = std::find(hitColliders.begin(), hitColliders.end(), colliderObject);
  // Objects that were never accepted hold no place, so their exit changes nothing.
  if (at == hitColliders.end()) return;
  if (colliderObject) {
    if (auto unit = colliderObject->GetComponent<Entity>()) {
      if (auto it = std::find(hitTargets->begin(), hitTargets->end(), unit); it != hitTargets->end())
        hitTargets->erase(it);
    }
  } else {
    // The object is gone with its unit: forget every unit that is gone.
    std::erase_if(*hitTargets, [](const engine::Ref<Entity>& unit) { return !unit; });
  }
  // The iterator is still valid because only hitTargets was changed since the search. The freed
  // place goes to the next entry, not to a unit already waiting inside.
  hitColliders.erase(at);
}

bool DamageAction::TryAddTarget(const engine::Ref<engine::GameObject>& colliderObject, engine::Ref<Entity>& target) {
  target = engine::Ref<Entity>();
  if (!skillData || !colliderObject) return false;
  // Counts objects, not hitTargets, which a hit on entry cuts to one unit. A max_num of 0 accepts
  // nobody.
  if (static_cast<int32_t>(hitColliders.size()) >= skillData->max_num) return false;
  if (std::find(hitColliders.begin(), hitColliders.end(), colliderObject) != hitColliders.end()) return false;
  engine::GameObject* caster = action_unit ? action_unit->gameObject() : nullptr;
  if (!UnitFeature::CheckTarget(caster, colliderObject.get(), skillData->targetCamp, skillData->targetTag)) return false;
  auto unit = colliderObject->GetComponent<Entity>();
  if (!unit || !unit->isLive()) return false;
  // Keeps a unit from being listed twice when the object check above did not catch it.
  if (std::find(hitTargets->begin(), hitTargets->end(), unit) != hitTargets->end()) return false;
  hitColliders.push_back(colliderObject);
  hitTargets->push_back(unit);
  target = unit;
  return true;
}

// The checker's handlers hold this action and the action holds the checker, so clearing them
// breaks that cycle. Unlike OnStop, this leaves hitTargets null, and OnPlay and the entry handlers
// use it unchecked, so the action cannot be played again.
void DamageAction::LetGo() {
  OnDamageCallback.Clear();
  if (mColliderChecker.raw()) {
    mColliderChecker->OnColliderEnterCallback.Clear();
    mColliderChecker->OnColliderExitCallback.Clear();
  }
  mColliderChecker.reset();
  hitColliders.clear();
  hitTargets.reset();
  skillTargets.reset();
  BaseAction::LetGo();
}

}  // namespace OmbrelClient::Character
