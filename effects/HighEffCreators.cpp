// The factory's high-effect creators whose classes live here (declared with
// the factory in actions/ActionManager.h, defined beside the classes they
// make), and the skill-phase base's call into a unit's high-effect manager
// (declared in actions/BaseSkillAction.h). Each creator runs its checks,
// makes the action, fills it from the inputs and plays it; a refused check
// gives none, silently.
#include "actions/ActionManager.h"
#include "actions/BaseSkillAction.h"
#include "effects/ControlHighEffActions.h"
#include "effects/HighEffKindPlay.h"
#include "effects/HighEffManager.h"
#include "effects/HighEffManagerActions.h"
#include "effects/ProtectiveHighEffActions.h"
#include "effects/SimpleHighEffActions.h"
#include "effects/StartHighEffectAction.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

// Checks the id alone. The target list may be null or empty and is handed to the action as it
// came, so the action has to cope with both.
ActionManager::ActionPtr ActionManager::SimpleHighEffect(const std::string& higheff_id,
                                                         const EntityListRef& targetEntity, const Unit& actionUnit) {
  if (!ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<SimpleHighEffectAction>(higheff_id, targetEntity, actionUnit);
}

// The check is the overload for lists, so it is the targets that are judged here. The acting unit
// is passed on untested, and a caller without one is not refused by this creator.
ActionManager::ActionPtr ActionManager::AttachBuff(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                   const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<AttachBuffAction>(higheff_id, targetEntity, actionUnit);
}

// Same gate as AttachBuff: a refused list or id returns null before any action is created, so
// there is nothing to clean up.
ActionManager::ActionPtr ActionManager::AttackForTargetBuff(const std::string& higheff_id,
                                                            const EntityListRef& targetEntity,
                                                            const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<AttackForTargeBuffAction>(higheff_id, targetEntity, actionUnit);
}

// Here the check of the same name gets the acting unit and so picks the overload for a single
// unit. The target list is not looked at and may reach the action null or empty.
ActionManager::ActionPtr ActionManager::DestroyHighEff(const std::string& higheff_id,
                                                       const EntityListRef& targetEntity, const Unit& actionUnit) {
  if (!IsTargetUnitValid(actionUnit) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<DestroyHighEffAction>(higheff_id, targetEntity, actionUnit);
}

// ---- the control kinds: a non-empty target list and a valid id (imprisonment:
// a live acting unit that is no tower or home base).

ActionManager::ActionPtr ActionManager::YunXuan(const std::string& higheff_id, const EntityListRef& targetEntity,
                                         const Unit& actionUnit) {
  // The list is tested, not the acting unit. Swapping the argument would still compile, but it
  // would select the single-unit overload and change who may use this kind.
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<YunXuanAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::DingShen(const std::string& higheff_id, const EntityListRef& targetEntity,
                                         const Unit& actionUnit) {
  // As in YunXuan, the acting unit goes through unchecked; the action must not assume that it is
  // set.
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<DingShenAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::ChengMo(const std::string& higheff_id, const EntityListRef& targetEntity,
                                         const Unit& actionUnit) {
  // Both refusals give the same null, so a caller cannot tell a bad list from a bad id.
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<ChengMoAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::Petrifaction(const std::string& higheff_id, const EntityListRef& targetEntity,
                                         const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<PetrifactionAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::Frozen(const std::string& higheff_id, const EntityListRef& targetEntity,
                                         const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<FrozenAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::Charm(const std::string& higheff_id, const EntityListRef& targetEntity,
                                         const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<CharmAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::Taunt(const std::string& higheff_id, const EntityListRef& targetEntity,
                                         const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<TauntAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::Funeral(const std::string& higheff_id, const EntityListRef& targetEntity,
                                         const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<FuneralAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::Fear(const std::string& higheff_id, const EntityListRef& targetEntity,
                                         const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<FearAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::Temptation(const std::string& higheff_id, const EntityListRef& targetEntity,
                                         const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<TemptationAction>(higheff_id, targetEntity, actionUnit);
}

// Filled by hand rather than through PlayHighEffKind, whose arguments here are the id, the targets
// and the acting unit, with no place for a skill position.
ActionManager::ActionPtr ActionManager::Chaos(const std::string& higheff_id, const EntityListRef& targetEntity,
                                              const Unit& actionUnit, const Point& skillPosition) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  auto action = BaseAction::CreateAction<ChaosAction>();
  action->action_unit = actionUnit;
  action->targetList = targetEntity;
  action->higheffId = higheff_id;
  // The optional is passed on as it is, so the action can still tell a missing position from the
  // origin. AddHighEffect and StartHighEffect replace a missing one with the origin instead.
  action->skillPosition = skillPosition;
  // Play comes after every field is set, because the action starts working inside this call; a
  // field filled later would be missed by its start.
  action->Play();
  return action;
}

ActionManager::ActionPtr ActionManager::Imprisonment(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                     const Unit& actionUnit) {
  // The one control kind gated by its acting unit. Its target list is passed on unchecked, so null
  // is possible there.
  if (!IsTargetUnitValid(actionUnit) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<ImprisonmentAction>(higheff_id, targetEntity, actionUnit);
}

// ---- the protective kinds: a non-empty target list and a valid id; block,
// reflection and life steal a live acting unit that is no tower or home base;
// the stance and the resident property act on the acting unit itself.

ActionManager::ActionPtr ActionManager::WuDi(const std::string& higheff_id, const EntityListRef& targetEntity,
                                             const Unit& actionUnit) {
  // Judges the targets, as the control kinds do; the acting unit is passed on as given.
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<WuDiAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::MoFaMianYi(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                   const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<MoFaMianYiAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::ShengMingHuDun(const std::string& higheff_id,
                                                       const EntityListRef& targetEntity, const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<ShengMingHuDunAction>(higheff_id, targetEntity, actionUnit);
}

// The magic shield protects the first present unit of the list.
ActionManager::ActionPtr ActionManager::MoFaHuDun(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                  const Unit& actionUnit) {
  // This check also guards the loop below, which dereferences the list.
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  auto action = BaseAction::CreateAction<MoFahuDunAction>();
  action->action_unit = actionUnit;
  action->targetList = targetEntity;
  action->higheffId = higheff_id;
  // Takes the first entry that is present: a list of null, B, C gives B. If no entry is present,
  // targetUnit keeps its initial value and the action is still played. The whole list is handed
  // over as well.
  for (const auto& unit : *targetEntity)
    if (unit) {
      action->targetUnit = unit;
      break;
    }
  action->Play();
  return action;
}

ActionManager::ActionPtr ActionManager::GeDang(const std::string& higheff_id, const EntityListRef& targetEntity,
                                               const Unit& actionUnit) {
  // The acting unit is what counts for this kind and the two after it; their target lists are not
  // tested and may be null.
  if (!IsTargetUnitValid(actionUnit) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<GeDangAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::FanShang(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                 const Unit& actionUnit) {
  if (!IsTargetUnitValid(actionUnit) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<FanShangAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::XiXue(const std::string& higheff_id, const EntityListRef& targetEntity,
                                              const Unit& actionUnit) {
  if (!IsTargetUnitValid(actionUnit) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<XiXueAction>(higheff_id, targetEntity, actionUnit);
}

// Takes no target list: the acting unit is both the source and the target.
ActionManager::ActionPtr ActionManager::FangYu(const std::string& higheff_id, const Unit& actionUnit) {
  if (!IsTargetUnitValid(actionUnit) || !ValidHighEffId(higheff_id)) return nullptr;
  auto action = BaseAction::CreateAction<FangYuAction>();
  action->action_unit = actionUnit;
  // Set explicitly, since the action has separate fields for who acts and who is affected, and
  // targetList is left unset here.
  action->targetUnit = actionUnit;
  action->higheffId = higheff_id;
  action->Play();
  return action;
}

// Fills in just the acting unit and the id. Neither targetUnit nor targetList is set, so the
// action has to work from action_unit.
ActionManager::ActionPtr ActionManager::ResidentProp(const std::string& higheff_id, const Unit& actionUnit) {
  if (!IsTargetUnitValid(actionUnit) || !ValidHighEffId(higheff_id)) return nullptr;
  auto action = BaseAction::CreateAction<ResidentPropAction>();
  action->action_unit = actionUnit;
  action->higheffId = higheff_id;
  action->Play();
  return action;
}

// Unlike the kind creators above, this one carries a skill level and the IsC2P flag through to the
// action. The caster becomes its action_unit.
ActionManager::ActionPtr ActionManager::AddHighEffect(const std::string& higheff_id, int32_t skill_level,
                                                      const EntityListRef& targetEntity, const Unit& casterUnit,
                                                      const Point& skillPosition, bool IsC2P) {
  // Only the list is tested; the id goes to the action as given.
  if (!IsTargetUnitValid(targetEntity)) return nullptr;
  auto action = BaseAction::CreateAction<AddHighEffectAction>();
  action->action_unit = casterUnit;
  action->targetList = targetEntity;
  action->higheffId = higheff_id;
  action->skill_level = skill_level;
  // A missing position becomes the origin, so the action cannot tell the two apart.
  action->skillPosition = skillPosition.value_or(engine::Vector3{0, 0, 0});
  action->is_c2p = IsC2P;
  action->Play();
  return action;
}

// Dispatches an id to its kinds: Play fills the action's mActions before it returns, so a caller
// can read the started kinds from the result at once. The unnamed action argument is ignored.
ActionManager::ActionPtr ActionManager::StartHighEffect(const std::string& higheff_id, int32_t skill_level,
                                                        const EntityListRef& targetEntity, const Unit& actionUnit,
                                                        const Point& skillPosition, const ActionPtr&, bool IsC2P) {
  // The targets are not tested, because some kinds need none: an aura is started with a null list
  // and just its owner as the acting unit.
  if (!ValidHighEffId(higheff_id)) return nullptr;
  auto action = BaseAction::CreateAction<StartHighEffectAction>();
  action->action_unit = actionUnit;
  // This action keeps its targets in targetEntity, not in targetList as the other actions filled
  // in this way do.
  action->targetEntity = targetEntity;
  action->skillPosition = skillPosition.value_or(engine::Vector3{0, 0, 0});
  action->higheffId = higheff_id;
  action->is_c2p = IsC2P;
  action->skill_level = skill_level;
  action->Play();
  return action;
}

// Needs no target list: the high effect is taken from the acting unit itself.
ActionManager::ActionPtr ActionManager::RemoveHighEffect(const std::string& higheff_id, const Unit& actionUnit,
                                                         bool IsC2P) {
  // Tests that the unit is present, not that it is alive, so a dead unit's high effects can still
  // be removed. The id is not checked here.
  if (!actionUnit) return nullptr;
  auto action = BaseAction::CreateAction<RemoveHighEffectAction>();
  action->action_unit = actionUnit;
  action->higheffId = higheff_id;
  action->is_c2p = IsC2P;
  action->Play();
  return action;
}

// Hands the request to the unit's own manager instead of creating an action here, so the manager
// decides when it starts, which is the next frame and not within this call.
void BaseSkillAction::AddUnitHighEffect(const engine::Ref<Entity>& unit, const std::string& higheff_id,
                                        int32_t skill_level, const engine::Ref<Entity>& caster,
                                        const std::optional<engine::Vector3>& skillPosition) {
  // A unit without a manager is skipped silently. The position stays optional on its way through,
  // so a missing one is not turned into the origin at this point.
  if (auto m = HighEffManager::Of(unit)) m->AddHighEffect_PreHandler(higheff_id, skill_level, caster, skillPosition);
}

}  // namespace OmbrelClient::Character
