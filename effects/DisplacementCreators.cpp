// The factory's creators of the displacement kinds and of rebirth (declared
// with the factory in actions/ActionManager.h, defined beside the classes
// they make). Each runs its checks, makes the action, fills it from the
// inputs and plays it; a refused check gives none, silently.
#include "actions/ActionManager.h"
#include "effects/DisplacementHighEffActions.h"
#include "effects/HighEffKindPlay.h"
#include "effects/RebirthAction.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

// ---- a non-empty target list and a valid id

ActionManager::ActionPtr ActionManager::JiFei(const std::string& higheff_id, const EntityListRef& targetEntity,
                                              const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<JiFeiAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::Reple(const std::string& higheff_id, const EntityListRef& targetEntity,
                                              const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<RepleAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::Weiyi(const std::string& higheff_id, const EntityListRef& targetEntity,
                                              const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  ActionPtr action = PlayHighEffKind<WeiyiAction>(higheff_id, targetEntity, actionUnit);
  RegisterWeiyi(action, higheff_id, actionUnit);
  return action;
}

ActionManager::ActionPtr ActionManager::Tow(const std::string& higheff_id, const EntityListRef& targetEntity,
                                            const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<TowAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::HookBack(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                 const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<HookBackAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::Rebirth(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<RebirthAction>(higheff_id, targetEntity, actionUnit);
}

// ---- a live acting unit that is no tower or home base, and a valid id

ActionManager::ActionPtr ActionManager::Jump(const std::string& higheff_id, const Unit& actionUnit,
                                             const Point& skillPosition) {
  if (!IsTargetUnitValid(actionUnit) || !ValidHighEffId(higheff_id) || !skillPosition) return nullptr;
  auto action = BaseAction::CreateAction<JumpAction>();
  action->action_unit = actionUnit;
  action->higheffId = higheff_id;
  action->skillPosition = skillPosition;
  action->Play();
  return action;
}

ActionManager::ActionPtr ActionManager::Flyingkick(const std::string& higheff_id, const Unit& actionUnit,
                                                   const Point& position) {
  if (!IsTargetUnitValid(actionUnit) || !ValidHighEffId(higheff_id)) return nullptr;
  auto action = BaseAction::CreateAction<FlyingkickAction>();
  action->action_unit = actionUnit;
  action->higheffId = higheff_id;
  // No point given: the kick aims where its unit stands and ends at once.
  action->targetPosition = position ? *position : (actionUnit->transform() ? actionUnit->transform()->position()
                                                                             : engine::Vector3());
  action->Play();
  return action;
}

}  // namespace OmbrelClient::Character
