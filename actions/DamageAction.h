#pragma once
// DamageAction: decides when a skill's damage lands and on whom, and hands
// the units of each hit to OnDamageCallback (the owning perform's damage
// hook); it changes no hit points itself. By the skill record's
// hit_trigger_type:
//   1  the creator's skillTargets at the skill's hit times (relative waits,
//      basic attacks scaled by 1 / the caster's attack speed factor), or every
//      guideInterval of a channel, which hits at 0, guideInterval, ... up to
//      and including the first multiple beyond guideTime;
//   2  a trigger volume on the damage node (ColliderChecker, shaped by the
//      perform's collider range, else the skill's): by the damage mode
//      (ColliderDamageType), units are damaged as they enter, or collected
//      and damaged at the hit times; range type 4 waits for the first of
//      skillTargets and ends on it.
// The first hit comes at the end of the frame after the one that played it,
// so the creator sets the callback and adopts the action before any hit.
//
// It ends by destroying itself 0.1 s after a channel's last hit, 0.3 s after
// the last timed hit (or at once after the awaited single target), 0.3 s
// after the first report in Single mode, at once for an unknown trigger or
// range type; otherwise (continuous and inert modes, range type 5) its owner
// ends it. A channel whose interval is not positive hits once and ends as a
// finished channel, with an error logged. A unit destroyed while inside the
// volume is forgotten before the next hit. Failures are logged; nothing is
// thrown. Made only by ActionManager::AddDamage; main thread only.
#include <memory>
#include <string>
#include <vector>

#include "actions/BaseAction.h"
#include "actions/ColliderDamageType.h"
#include "config_data/SkillDataKey.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Routine.h"
#include "units/EntityList.h"

namespace OmbrelClient::Core::Model {
class PerformData;
class SkillData;
}  // namespace OmbrelClient::Core::Model

namespace OmbrelClient::Character {

class ColliderChecker;

class DamageAction : public BaseAction {
 public:
  using DamageCallback = ActionCallback<const std::shared_ptr<BaseAction>&, const EntityListRef&>;

  DamageAction();
  explicit DamageAction(const engine::Ref<engine::GameObject>& ignored) : DamageAction() { (void)ignored; }

  SkillDataKey skillKey{""};
  std::string performId;
  EntityListRef skillTargets;
  std::shared_ptr<Core::Model::SkillData> skillData;
  std::shared_ptr<Core::Model::PerformData> performData;
  engine::Ref<ColliderChecker> mColliderChecker;
  bool isCheckSingleTarget = false;
  bool isUseCollider = false;
  std::vector<engine::Ref<engine::GameObject>> hitColliders;
  EntityListRef hitTargets;
  ColliderDamageType damageType = ColliderDamageType::Normal;
  DamageCallback OnDamageCallback;
  void LetGo() override;

  const engine::Ref<ColliderChecker>& colliderChecker() const { return mColliderChecker; }
  void set_colliderChecker(const engine::Ref<ColliderChecker>& c) { mColliderChecker = c; }

  void OnPlay() override;
  void OnStop() override;
  void OnDestroy() override;
  using BaseAction::Destroy;
  // Destroys the action after delayTime seconds of game time (a task of its
  // own group: stopping the action ends it).
  void Destroy(float delayTime);

  // One hit, by the skill's target camp.
  void HitCheck_Damage();
  // Hands a present, non-empty list (itself, not a copy) to the callback.
  void OnDamage(const std::shared_ptr<BaseAction>& action, const EntityListRef& targets);
  // Makes hitTargets that one unit and hands it to the callback.
  void OnDamage(const std::shared_ptr<BaseAction>& action, const engine::Ref<Entity>& target);
  // The volume's entry and exit handlers.
  void OnColliderEnter(const engine::Ref<engine::GameObject>& colliderObject);
  void OnColliderExit(const engine::Ref<engine::GameObject>& colliderObject);
  // True, with the unit, when the object is accepted as a new target.
  bool TryAddTarget(const engine::Ref<engine::GameObject>& colliderObject, engine::Ref<Entity>& target);

 private:
  // The timed hits: a step routine on the action's group.
  static engine::Routine HitCheck(std::weak_ptr<DamageAction> weak);
  static engine::Routine DestroyAfter(std::weak_ptr<DamageAction> weak, float seconds);
  void StartHitCheck();
  std::shared_ptr<DamageAction> me();
  // Drops the units destroyed while inside the volume, with their objects.
  void ForgetDestroyed();
};

}  // namespace OmbrelClient::Character
