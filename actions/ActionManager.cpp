/*
 * Creates the actions that carry out performs, hits, effects, skills and data changes. A creator
 * checks its units and ids first and returns null on failure, before anything has been made.
 * Creators of performs, damage and effects then fill in a new action and call Play last, because
 * the action starts from those fields. Skill creators instead pack their arguments into one
 * request and let SkillActionMakers build the action for the given kind. Wounds and buff changes
 * also credit a summoned unit's change to its parent.
 */
#include "actions/ActionManager.h"

#include "actions/BecomeDeadAction.h"
#include "actions/CharacterEffectAction.h"
#include "actions/DamageAction.h"
#include "actions/DataChangeAction.h"
#include "actions/PerformAction.h"
#include "actions/PlayAnimAction.h"
#include "actions/AbsorbAction.h"
#include "actions/BombAction.h"
#include "actions/BulletAction.h"
#include "actions/DartsAction.h"
#include "actions/HitAction.h"
#include "actions/LinkAction.h"
#include "actions/MissileBombAction.h"
#include "actions/SputteringLinkAction.h"
#include "actions/SputteringMissileAction.h"
#include "actions/ChongZhuangAction.h"
#include "actions/DragonMissileAction.h"
#include "actions/FenLieJianAction.h"
#include "actions/LinkMissileAction.h"
#include "actions/MissileAction.h"
#include "actions/ParabolaMissileAction.h"
#include "actions/PlayEffectAction.h"
#include "actions/SimpleAction.h"
#include "actions/SkillActionMakers.h"
#include "actions/WoundAction.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "skills/SkillManager.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

namespace {

// Liveness is not asked, so a unit that has died still passes. Creators that must also work for a
// dead unit use this check in place of Alive.
bool Present(const engine::Ref<Entity>& unit) { return static_cast<bool>(unit); }
// The null test must come first, since isLive is called through the reference.
bool Alive(const engine::Ref<Entity>& unit) { return unit && unit->isLive(); }
// Perform, effect and skill ids all pass through this one check, so a change to what counts as a
// usable id reaches every creator that calls it.
bool Valid(const std::string& id) { return Utils::StringUtils::CheckValid(id); }

// A new perform-kind action with its skill key, perform id and acting unit,
// the kind's own fields set by `fill`, played.
template <class T, class Fill>
std::shared_ptr<T> PlayNewPerform(const SkillDataKey& skillKey, const std::string& performId,
                                  const engine::Ref<Entity>& actionUnit, Fill fill) {
  auto action = BaseAction::CreateAction<T>();
  action->skillKey = skillKey;
  action->performId = performId;
  action->action_unit = actionUnit;
  // The creators' lambdas capture their parameters by reference. That holds only because fill runs
  // here, before the creator returns; keeping fill for later would leave it with dangling
  // references.
  fill(*action);
  // Play comes after all fields are set, since an action played earlier would start without its
  // targets. Its state is not looked at afterwards, so the caller gets the action back even if it
  // has already ended.
  action->Play();
  return action;
}

}  // namespace

// Only the list itself is judged: a list holding one dead unit passes, while a null or an empty
// list fails. A caller that cares about the members must test them one by one with the overload
// for a single unit.
bool ActionManager::IsTargetUnitValid(const EntityListRef& targetEntity) {
  return targetEntity && !targetEntity->empty();
}

// A dead monster, a living tower and a living home are all refused; a living unit that is neither
// tower nor home passes. The null test stands first because the others are called through the
// reference.
bool ActionManager::IsTargetUnitValid(const Unit& targetUnit) {
  return targetUnit && targetUnit->isLive() && !targetUnit->isTower() && !targetUnit->isHome();
}

// A null unit gives false, so the caller need not test for one first.
bool ActionManager::CheckMaster(const Unit& actionUnit) { return actionUnit && actionUnit->IsMaster(); }

namespace {

// PlayPerform and PlayPerformMustntLive both end here, so they differ only in the check on the
// acting unit and in highEffAction, and a new field of PerformAction needs setting in this one
// place. Nothing is checked here: the caller must already have tested the unit and the perform id.
std::shared_ptr<PerformAction> MakePerform(const SkillDataKey& skillKey, const std::string& performId,
                                           const ActionManager::Unit& actionUnit, const EntityListRef& targetEntity,
                                           const ActionManager::Point& targetPosition, bool isRecord,
                                           const ActionManager::ActionPtr& highEffAction) {
  return PlayNewPerform<PerformAction>(skillKey, performId, actionUnit, [&](PerformAction& a) {
    a.targetEntity = targetEntity;
    a.targetPosition = targetPosition;
    a.isRecordAction = isRecord;
    a.highEffAction = highEffAction;
  });
}

}  // namespace

// The strict way in: the acting unit must be alive at the moment of the call. highEffAction is
// passed as null, so a perform that has to carry one must go through PlayPerformMustntLive.
ActionManager::ActionPtr ActionManager::PlayPerform(const SkillDataKey& skillKey, const std::string& performId,
                                                    const Unit& actionUnit, const EntityListRef& targetEntity,
                                                    const Point& targetPosition, bool isRecord) {
  if (!Alive(actionUnit) || !Valid(performId)) return nullptr;
  return MakePerform(skillKey, performId, actionUnit, targetEntity, targetPosition, isRecord, nullptr);
}

// For a unit whose isLive is false, PlayPerform returns null while this one still plays; a null
// unit is refused by both. highEffAction may be null and is passed on as given.
ActionManager::ActionPtr ActionManager::PlayPerformMustntLive(const SkillDataKey& skillKey,
                                                              const std::string& performId, const Unit& actionUnit,
                                                              const EntityListRef& targetEntity,
                                                              const Point& targetPosition, bool isRecord,
                                                              const ActionPtr& highEffAction) {
  if (!Present(actionUnit) || !Valid(performId)) return nullptr;
  return MakePerform(skillKey, performId, actionUnit, targetEntity, targetPosition, isRecord, highEffAction);
}

// Only the acting unit and the perform id can refuse the call. A null target list or a missing
// position goes through to the action, which has to cope with either; the same holds for
// FenLieJian.
ActionManager::ActionPtr ActionManager::Simple(const SkillDataKey& skillKey, const std::string& performId,
                                               const Unit& actionUnit, const EntityListRef& targetEntity,
                                               const Point& targetPosition) {
  if (!Alive(actionUnit) || !Valid(performId)) return nullptr;
  return PlayNewPerform<SimpleAction>(skillKey, performId, actionUnit, [&](SimpleAction& a) {
    a.targetEntity = targetEntity;
    a.targetPosition = targetPosition;
  });
}

// Unit and position are both optional and go to the action untested. Bullet is the stricter one
// and demands at least one of them.
ActionManager::ActionPtr ActionManager::Missile(const SkillDataKey& skillKey, const std::string& performId,
                                                const Unit& actionUnit, const Unit& targetUnit,
                                                const Point& targetPosition) {
  if (!Alive(actionUnit) || !Valid(performId)) return nullptr;
  return PlayNewPerform<MissileAction>(skillKey, performId, actionUnit, [&](MissileAction& a) {
    a.targetUnit = targetUnit;
    a.targetPosition = targetPosition;
  });
}

// The order of the units is the reverse of Missile's: actionUnit receives the projectile and
// targetUnit is where it starts, so passing them in Missile's order would fly it the wrong way.
// Only the receiver's presence is tested, so one that is already dead does not prevent the launch.
ActionManager::ActionPtr ActionManager::AbsorbMissile(const SkillDataKey& skillKey, const std::string& performId,
                                                      const Unit& actionUnit, const Unit& targetUnit) {
  if (!Present(actionUnit) || !Valid(performId)) return nullptr;
  return PlayNewPerform<AbsorbAction>(skillKey, performId, actionUnit,
                                      [&](AbsorbAction& a) { a.targetUnit = targetUnit; });
}

// Has the same checks and arguments as Missile, so a caller can switch between the two without
// changing which calls are refused.
ActionManager::ActionPtr ActionManager::LinkMissile(const SkillDataKey& skillKey, const std::string& performId,
                                                    const Unit& actionUnit, const Unit& targetUnit,
                                                    const Point& targetPosition) {
  if (!Alive(actionUnit) || !Valid(performId)) return nullptr;
  return PlayNewPerform<LinkMissileAction>(skillKey, performId, actionUnit, [&](LinkMissileAction& a) {
    a.targetUnit = targetUnit;
    a.targetPosition = targetPosition;
  });
}

// distanceToTarget is stored as the caller measured it. It is not computed again or compared with
// targetUnit or targetPosition, so the caller must keep the three in agreement.
ActionManager::ActionPtr ActionManager::ParabolaMissile(const SkillDataKey& skillKey, const std::string& performId,
                                                        const Unit& actionUnit, float distanceToTarget,
                                                        const Unit& targetUnit, const Point& targetPosition) {
  if (!Alive(actionUnit) || !Valid(performId)) return nullptr;
  return PlayNewPerform<ParabolaMissileAction>(skillKey, performId, actionUnit, [&](ParabolaMissileAction& a) {
    a.startDistanceToTarget = distanceToTarget;
    a.targetUnit = targetUnit;
    a.targetPosition = targetPosition;
  });
}

// Takes one target unit, not a list, and passes it on without asking whether it is present or
// alive.
ActionManager::ActionPtr ActionManager::Bomb(const SkillDataKey& skillKey, const std::string& performId,
                                             const Unit& actionUnit, const Unit& targetUnit,
                                             const Point& targetPosition) {
  if (!Alive(actionUnit) || !Valid(performId)) return nullptr;
  return PlayNewPerform<BombAction>(skillKey, performId, actionUnit, [&](BombAction& a) {
    a.targetUnit = targetUnit;
    a.targetPosition = targetPosition;
  });
}

// The start distance comes from the caller, as in ParabolaMissile, and stands before the target in
// the argument list. It is passed on as given, whatever its value.
ActionManager::ActionPtr ActionManager::MissileBomb(const SkillDataKey& skillKey, const std::string& performId,
                                                    const Unit& actionUnit, float distanceToTarget,
                                                    const Unit& targetUnit, const Point& targetPosition) {
  if (!Alive(actionUnit) || !Valid(performId)) return nullptr;
  return PlayNewPerform<MissileBombAction>(skillKey, performId, actionUnit, [&](MissileBombAction& a) {
    a.startDistanceToTarget = distanceToTarget;
    a.targetUnit = targetUnit;
    a.targetPosition = targetPosition;
  });
}

ActionManager::ActionPtr ActionManager::Link(const SkillDataKey& skillKey, const std::string& performId,
                                             const Unit& actionUnit, const EntityListRef& targetEntity,
                                             const Point& targetPosition) {
  if (!Alive(actionUnit) || !Valid(performId)) return nullptr;
  return PlayNewPerform<LinkAction>(skillKey, performId, actionUnit, [&](LinkAction& a) {
    a.targetEntity = targetEntity;
    // A missing position becomes the point 0, 0, 0, so the action cannot tell it from a real
    // position there. FenLieJian passes the optional through and keeps that difference.
    a.targetPosition = targetPosition.value_or(engine::Vector3{0, 0, 0});
  });
}

ActionManager::ActionPtr ActionManager::Bullet(const SkillDataKey& skillKey, const std::string& performId,
                                               const Unit& actionUnit, const Unit& targetUnit,
                                               const Point& targetPosition) {
  // A bullet needs something to fly at. A unit without a position passes, and so does a position
  // without a unit; with neither the call returns null. The unit is tested for presence only, so a
  // dead one still counts as a target.
  if (!Alive(actionUnit) || (!targetUnit && !targetPosition) || !Valid(performId)) return nullptr;
  return PlayNewPerform<BulletAction>(skillKey, performId, actionUnit, [&](BulletAction& a) {
    a.targetUnit = targetUnit;
    a.targetPosition = targetPosition;
  });
}

ActionManager::ActionPtr ActionManager::FenLieJian(const SkillDataKey& skillKey, const std::string& performId,
                                                   const Unit& actionUnit, const EntityListRef& targetEntity,
                                                   const Point& targetPosition) {
  if (!Alive(actionUnit) || !Valid(performId)) return nullptr;
  return PlayNewPerform<FenLieJianAction>(skillKey, performId, actionUnit, [&](FenLieJianAction& a) {
    a.targetEntity = targetEntity;
    a.targetPosition = targetPosition;
  });
}

// No position is taken, so the target list is the only goal the action is given. A null or empty
// list is not refused here.
ActionManager::ActionPtr ActionManager::DragonMissile(const SkillDataKey& skillKey, const std::string& performId,
                                                      const Unit& actionUnit, const EntityListRef& targetEntity) {
  if (!Alive(actionUnit) || !Valid(performId)) return nullptr;
  return PlayNewPerform<DragonMissileAction>(skillKey, performId, actionUnit,
                                             [&](DragonMissileAction& a) { a.targetEntity = targetEntity; });
}

// Presence is enough for the acting unit, so the missile can start from a unit that has already
// died. hieffAction is stored as highEffAction and may be null.
ActionManager::ActionPtr ActionManager::SputteringMissile(const SkillDataKey& skillKey, const std::string& performId,
                                                          const Unit& actionUnit, const EntityListRef& targetEntity,
                                                          const ActionPtr& hieffAction) {
  if (!Present(actionUnit) || !Valid(performId)) return nullptr;
  return PlayNewPerform<SputteringMissileAction>(skillKey, performId, actionUnit, [&](SputteringMissileAction& a) {
    a.targetEntity = targetEntity;
    a.highEffAction = hieffAction;
  });
}

// Follows the same entry rule as SputteringMissile, a dead acting unit included, so exchanging the
// two does not change which calls are refused.
ActionManager::ActionPtr ActionManager::SputteringLink(const SkillDataKey& skillKey, const std::string& performId,
                                                       const Unit& actionUnit, const EntityListRef& targetEntity,
                                                       const ActionPtr& hieffAction) {
  if (!Present(actionUnit) || !Valid(performId)) return nullptr;
  return PlayNewPerform<SputteringLinkAction>(skillKey, performId, actionUnit, [&](SputteringLinkAction& a) {
    a.targetEntity = targetEntity;
    a.highEffAction = hieffAction;
  });
}

ActionManager::ActionPtr ActionManager::ChongZhuangAction(const SkillDataKey& skillKey, const std::string& performId,
                                                          const Unit& actionUnit, const Unit& targetUnit,
                                                          const Point& targetPosition) {
  if (!Alive(actionUnit) || !Valid(performId)) return nullptr;
  // The namespace qualifier is needed: inside this member function the bare name finds the
  // function itself and hides the class, so it could not serve as the template argument.
  auto action = BaseAction::CreateAction<Character::ChongZhuangAction>();
  action->skillKey = skillKey;
  action->performId = performId;
  action->action_unit = actionUnit;
  action->targetUnit = targetUnit;
  action->targetPosition = targetPosition;
  action->Play();
  return action;
}

ActionManager::ActionPtr ActionManager::Darts(const SkillDataKey& skillKey, const std::string& performId,
                                              const Unit& actionUnit, const Point& targetPosition) {
  // Darts have no target unit to fall back on, so a missing position refuses the call. A position
  // of 0, 0, 0 passes, because the test asks whether the optional holds a value and not what the
  // value is.
  if (!Alive(actionUnit) || !targetPosition || !Valid(performId)) return nullptr;
  return PlayNewPerform<DartsAction>(skillKey, performId, actionUnit,
                                     [&](DartsAction& a) { a.targetPosition = targetPosition; });
}

ActionManager::ActionPtr ActionManager::Hit(const SkillDataKey& skillKey, const std::string& performId,
                                            const Unit& targetUnit, const Unit& casterUnit) {
  if (!Present(targetUnit) || !Valid(performId)) return nullptr;
  auto action = BaseAction::CreateAction<HitAction>();
  action->skillKey = skillKey;
  action->performId = performId;
  // The hit is played by the unit that takes it, so targetUnit becomes the acting unit and the
  // attacker is kept apart in casterUnit. The caster may be null, and a target that has died is
  // accepted, since only its presence is tested.
  action->action_unit = targetUnit;
  action->casterUnit = casterUnit;
  action->Play();
  return action;
}

ActionManager::ActionPtr ActionManager::AddDamage(const SkillDataKey& skillKey, const std::string& performId,
                                                  const Unit& actionUnit, const EntityListRef& skillTargets) {
  // The skill id decides here, not the perform id, which is stored without a check. The acting
  // unit must be alive, so damage asked for after its death is not created.
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  auto action = BaseAction::CreateAction<DamageAction>();
  action->skillKey = skillKey;
  action->action_unit = actionUnit;
  action->performId = performId;
  action->skillTargets = skillTargets;
  action->Play();
  return action;
}

// No skill key is taken or set, unlike in the perform creators, so the perform id is the only id
// this action is handed.
ActionManager::ActionPtr ActionManager::PlayAnim(const std::string& performId, const Unit& actionUnit,
                                                 bool isRecord) {
  if (!Alive(actionUnit) || !Valid(performId)) return nullptr;
  auto action = BaseAction::CreateAction<PlayAnimAction>();
  action->performId = performId;
  action->action_unit = actionUnit;
  action->isRecordAction = isRecord;
  action->Play();
  return action;
}

// The acting unit is not tested, so an effect can be asked for with no unit at all, for instance
// one placed by effectPosition alone. Only the perform id can refuse the call.
ActionManager::ActionPtr ActionManager::PlayEffect(const std::string& performId, const Unit& actionUnit,
                                                   const Point& effectPosition, const Point& effectRotation,
                                                   bool isRecord) {
  if (!Valid(performId)) return nullptr;
  auto action = BaseAction::CreateAction<PlayEffectAction>();
  action->performId = performId;
  action->action_unit = actionUnit;
  // A missing position or rotation is replaced by a default-built vector, so the action cannot
  // tell that it was left out.
  action->effectPosition = effectPosition.value_or(engine::Vector3());
  action->effectRoation = effectRotation.value_or(engine::Vector3());
  action->isRecordAction = isRecord;
  action->Play();
  return action;
}

// effectIds is one string and is checked as a whole, not id by id. A dead unit is accepted, so a
// call made after its death still creates the action.
ActionManager::ActionPtr ActionManager::PlayCharacterEffect(const std::string& effectIds, const Unit& actionUnit,
                                                            int32_t triggerType) {
  if (!Present(actionUnit) || !Valid(effectIds)) return nullptr;
  auto action = BaseAction::CreateAction<CharacterEffectAction>();
  action->effectIds = effectIds;
  action->action_unit = actionUnit;
  action->triggerType = triggerType;
  action->Play();
  return action;
}

ActionManager::ActionPtr ActionManager::BecomeDead(const Unit& actionUnit, const Unit& deadUnit) {
  // The unit that is to die must still be alive at this point. Once its isLive is false, a second
  // call returns null, so the death is not played again. actionUnit is not tested and may be null.
  if (!Alive(deadUnit)) return nullptr;
  auto action = BaseAction::CreateAction<BecomeDeadAction>();
  action->action_unit = actionUnit;
  action->targetUnit = deadUnit;
  action->Play();
  return action;
}

// The braces fill the request by position: key, acting unit, targets, point, IsC2P. Play is not
// called here, unlike in the perform creators; whatever Make returns goes back to the caller
// unchanged. Targets and point may be missing, since only the acting unit and the skill id are
// checked.
ActionManager::ActionPtr ActionManager::ReadySkill(const SkillDataKey& skillKey, const Unit& actionUnit,
                                                   const EntityListRef& targetEntity, const Point& targetPosition,
                                                   bool IsC2P) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::ReadySkill,
                                 {skillKey, actionUnit, targetEntity, targetPosition, IsC2P});
}

ActionManager::ActionPtr ActionManager::StartSkill(const SkillDataKey& skillKey, const Unit& actionUnit,
                                                   const EntityListRef& targetEntity, const Point& targetPosition,
                                                   bool IsC2P) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::StartSkill,
                                 {skillKey, actionUnit, targetEntity, targetPosition, IsC2P});
}

// Differs from StartSkill in nothing but the kind, so whether the skill is a critical one must be
// settled before the call.
ActionManager::ActionPtr ActionManager::StartSkillCrit(const SkillDataKey& skillKey, const Unit& actionUnit,
                                                       const EntityListRef& targetEntity,
                                                       const Point& targetPosition, bool IsC2P) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::StartSkillCrit,
                                 {skillKey, actionUnit, targetEntity, targetPosition, IsC2P});
}

ActionManager::ActionPtr ActionManager::StartPassiveSkill(const SkillDataKey& skillKey, const Unit& actionUnit,
bool IsC2P) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  // A passive start names no targets. The null list and the nullopt are still written out because
  // the request is filled by position, and IsC2P must land in the last place.
  return SkillActionMakers::Make(SkillActionKind::StartPassiveSkill,
                                 {skillKey, actionUnit, nullptr, std::nullopt, IsC2P});
}

ActionManager::ActionPtr ActionManager::StopSkill(const SkillDataKey& skillKey, const Unit& actionUnit, bool IsC2P) {
  // A dead unit gets null here too, so a skill has to be stopped through this creator while its
  // unit is still alive.
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::StopSkill, {skillKey, actionUnit, nullptr, std::nullopt, IsC2P});
}

// Has the same checks and arguments as StopSkill and differs only in the kind, so calling one in
// place of the other compiles without complaint.
ActionManager::ActionPtr ActionManager::EndSkill(const SkillDataKey& skillKey, const Unit& actionUnit, bool IsC2P) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::EndSkill, {skillKey, actionUnit, nullptr, std::nullopt, IsC2P});
}

ActionManager::ActionPtr ActionManager::HitSkill(const SkillDataKey& skillKey, const Unit& actionUnit,
                                                 const EntityListRef& targetEntity, bool IsC2P) {
  // Looser on the unit and stricter on the targets than the other skill creators: a unit that died
  // after starting its skill still gets its hit, but a null list is refused. An empty list passes,
  // because only the reference is tested.
  if (!Present(actionUnit) || !targetEntity || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::HitSkill, {skillKey, actionUnit, targetEntity, std::nullopt, IsC2P});
}

// The point is a plain vector, so a caller cannot leave it out. IsC2P is no longer a parameter:
// the true at the end fixes it, here and in the skill creators that follow, down to
// AnMorphSpecialSkill.
ActionManager::ActionPtr ActionManager::ShanShuo(const SkillDataKey& skillKey, const Unit& actionUnit,
                                                 const engine::Vector3& skillPos) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::ShanShuo, {skillKey, actionUnit, nullptr, skillPos, true});
}

// Aims by units alone, so the place for a point is filled with nullopt. A null list is let through
// to the maker.
ActionManager::ActionPtr ActionManager::TuXi(const SkillDataKey& skillKey, const Unit& actionUnit,
                                             const EntityListRef& targetEntity) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::TuXi, {skillKey, actionUnit, targetEntity, std::nullopt, true});
}

// With neither targets nor a point, the request names no unit but the acting one.
ActionManager::ActionPtr ActionManager::JianRengFengBao(const SkillDataKey& skillKey, const Unit& actionUnit) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::JianRengFengBao, {skillKey, actionUnit, nullptr, std::nullopt, true});
}

// Targets and point are independent of each other: either may be missing, or both, and the request
// is still sent to the maker.
ActionManager::ActionPtr ActionManager::MultiSkill(const SkillDataKey& skillKey, const Unit& actionUnit,
                                                   const EntityListRef& targetEntity, const Point& targetPosition) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::MultiSkill,
                                 {skillKey, actionUnit, targetEntity, targetPosition, true});
}

ActionManager::ActionPtr ActionManager::RenWu(const SkillDataKey& skillKey, const Unit& actionUnit,
                                                   const EntityListRef& targetEntity, const Point& targetPosition) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::RenWu, {skillKey, actionUnit, targetEntity, targetPosition, true});
}

ActionManager::ActionPtr ActionManager::SimpleSkill(const SkillDataKey& skillKey, const Unit& actionUnit,
                                                   const EntityListRef& targetEntity, const Point& targetPosition) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::SimpleSkill,
                                 {skillKey, actionUnit, targetEntity, targetPosition, true});
}

// Readying and performing a simple skill are two separate kinds with the same arguments. This
// creator does not go on to SimpleSkill, so the caller has to ask for that itself.
ActionManager::ActionPtr ActionManager::SimpleReadySkill(const SkillDataKey& skillKey, const Unit& actionUnit,
                                                   const EntityListRef& targetEntity, const Point& targetPosition) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::SimpleReadySkill,
                                 {skillKey, actionUnit, targetEntity, targetPosition, true});
}

ActionManager::ActionPtr ActionManager::AnShaeadySkill(const SkillDataKey& skillKey, const Unit& actionUnit,
                                                   const EntityListRef& targetEntity, const Point& targetPosition) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  // The request is the same as the one SimpleReadySkill sends; the kind alone tells the maker
  // which of the two is wanted.
  return SkillActionMakers::Make(SkillActionKind::AnShaReadySkill,
                                 {skillKey, actionUnit, targetEntity, targetPosition, true});
}

// This creator and those after it, down to AnMorphSpecialSkill, take targets but no point. A kind
// that needs a place has to get it from the units in the request.
ActionManager::ActionPtr ActionManager::FaLiSheQu(const SkillDataKey& skillKey, const Unit& actionUnit,
                                                  const EntityListRef& targetEntity) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::FaLiSheQu, {skillKey, actionUnit, targetEntity, std::nullopt, true});
}

ActionManager::ActionPtr ActionManager::JinDianLianJie(const SkillDataKey& skillKey, const Unit& actionUnit,
                                                  const EntityListRef& targetEntity) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::JinDianLianJie,
                                 {skillKey, actionUnit, targetEntity, std::nullopt, true});
}

ActionManager::ActionPtr ActionManager::SiLingMaiChong(const SkillDataKey& skillKey, const Unit& actionUnit,
                                                  const EntityListRef& targetEntity) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::SiLingMaiChong,
                                 {skillKey, actionUnit, targetEntity, std::nullopt, true});
}

ActionManager::ActionPtr ActionManager::HuoYanBaoHong(const SkillDataKey& skillKey, const Unit& actionUnit,
                                                  const EntityListRef& targetEntity) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::HuoYanBaoHong,
                                 {skillKey, actionUnit, targetEntity, std::nullopt, true});
}

ActionManager::ActionPtr ActionManager::SiWangLiHuan(const SkillDataKey& skillKey, const Unit& actionUnit,
                                                  const EntityListRef& targetEntity) {
  // An invalid skill id and a dead or null unit give the same null, so the caller cannot tell from
  // the result which check failed.
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  return SkillActionMakers::Make(SkillActionKind::SiWangLiHuan,
                                 {skillKey, actionUnit, targetEntity, std::nullopt, true});
}

ActionManager::ActionPtr ActionManager::AnMorphSpecialSkill(const SkillDataKey& skillKey, const Unit& actionUnit,
                                                  const EntityListRef& targetEntity) {
  if (!Alive(actionUnit) || !Valid(skillKey.mSkillID)) return nullptr;
  // The kind is the only thing that sets this request apart from the unit-aimed ones before it, so
  // a wrong kind here would start another skill with valid arguments.
  return SkillActionMakers::Make(SkillActionKind::MorphSpecial,
                                 {skillKey, actionUnit, targetEntity, std::nullopt, true});
}

void ActionManager::RegisterWeiyi(const ActionPtr& action, const std::string& higheff_id, const Unit& actionUnit) {
  // Only one high effect is registered. HighEff_131 goes on to the skill manager, while
  // HighEff_130 or any other id returns here, as does a null action or unit. The comparison is
  // plain string equality, so case and spelling must match exactly.
  if (!action || higheff_id != "HighEff_131" || !actionUnit) return;
  // The action is filed under a fixed skill id, not one taken from the caller. A unit without a
  // skill manager is passed over, and the caller gets no sign of it.
  if (auto skills = actionUnit->skillManager()) skills->AddAction("Skill_Tunvlang_01", action);
}

namespace {
// A summoned unit's change counts for the unit that summoned it.
ActionManager::Unit ChangeOwner(const ActionManager::Unit& actionUnit) {
  // Only one step up is taken: if the parent was itself summoned, the credit stops at the parent.
  // A null unit comes back as null, so a change without a source stays without one.
  if (actionUnit)
    if (auto parent = actionUnit->ParentUnit()) return parent;
  return actionUnit;
}

// The list is taken by value and moved into the action, so the action does not depend on the
// caller's list after the call. The target is not checked here; both BuffChange overloads do that
// first.
std::shared_ptr<DataChangeAction> PlayDataChange(const ActionManager::Unit& targetUnit,
                                                 const ActionManager::Unit& actionUnit,
                                                 std::vector<std::string> damage_ids, bool isReverse, bool IsC2P) {
  auto action = BaseAction::CreateAction<DataChangeAction>();
  action->action_unit = ChangeOwner(actionUnit);
  action->targetUnit = targetUnit;
  action->damage_ids = std::move(damage_ids);
  action->isReverse = isReverse;
  action->is_c2p = IsC2P;
  action->Play();
  return action;
}
}  // namespace

ActionManager::ActionPtr ActionManager::Wound(const Unit& targetUnit, const Unit& actionUnit, float final_damage,
                                              const std::shared_ptr<std::vector<std::string>>& damage_ids,
                                              const std::string& skill_id, bool IsC2P) {
  // Only the wounded unit has to be alive. The acting unit may be null or already dead, so a wound
  // can still be dealt after its source has died.
  if (!Alive(targetUnit)) return nullptr;
  auto action = BaseAction::CreateAction<WoundAction>();
  action->action_unit = ChangeOwner(actionUnit);
  action->targetUnit = targetUnit;
  action->final_damage = final_damage;
  // Handed over without a test, so a null list is allowed here, where BuffChange refuses one.
  action->damage_ids = damage_ids;
  action->skill_id = skill_id;
  action->is_c2p = IsC2P;
  action->Play();
  return action;
}

ActionManager::ActionPtr ActionManager::BuffChange(const Unit& targetUnit, const Unit& actionUnit,
                                                   const std::vector<std::string>* damage_ids, bool isReverse,
                                                   bool IsC2P) {
  // The pointer is tested before the list is read. A null and an empty list are treated alike: no
  // action is made.
  if (!Present(targetUnit) || !damage_ids || !targetUnit->isLive() || damage_ids->empty()) return nullptr;
  return PlayDataChange(targetUnit, actionUnit, *damage_ids, isReverse, IsC2P);
}

ActionManager::ActionPtr ActionManager::BuffChange(const Unit& targetUnit, const Unit& actionUnit,
                                                   const std::string& damage_id, bool isReverse, bool IsC2P) {
  if (!Alive(targetUnit)) return nullptr;
  // The braces wrap the id in a list of one, so a single id takes the same path as a whole list.
  // The id itself is not checked.
  return PlayDataChange(targetUnit, actionUnit, {damage_id}, isReverse, IsC2P);
}

ActionManager::ActionPtr ActionManager::DataUpdate(const Unit&) { return nullptr; }

// The buff creators (AddBuff, StartBuff, RemoveBuff) are defined in
// effects/BuffCreators.cpp, beside the classes they make.

// The high-effect creators (AddHighEffect, StartHighEffect, RemoveHighEffect and
// the kinds SimpleHighEffect, AttachBuff, AttackForTargetBuff, DestroyHighEff
// and the control kinds) are defined in effects/HighEffCreators.cpp, beside
// the classes they make.

// The visual kinds' creators (Occoecatio, PlayEffectPerform, HuiGuangFanZhao,
// ScreenEffect, ShakeCamera, Morph, Invisible, ReplaceMaterial, SelfMorph) are
// defined in effects/VisualHighEffCreators.cpp, beside the classes they make.

}  // namespace OmbrelClient::Character
