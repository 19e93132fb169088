// The factory's creators of the visual and transformation kinds of high
// effect (declared with the factory in actions/ActionManager.h, defined
// beside the classes they make). Each runs its checks, makes the action,
// fills it and plays it; a refused check gives none, silently.
#include "actions/ActionManager.h"
#include "core/text/StringUtils.h"
#include "effects/ShakeCameraAction.h"
#include "effects/VisualHighEffActions.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

namespace {

bool Valid(const std::string& id) { return Utils::StringUtils::CheckValid(id); }

template <class T>
ActionManager::ActionPtr PlayVisual(const std::string& higheff_id, const EntityListRef& targetEntity,
                                    const ActionManager::Unit& actionUnit) {
  auto action = BaseAction::CreateAction<T>();
  action->action_unit = actionUnit;
  action->targetList = targetEntity;
  action->higheffId = higheff_id;
  action->Play();
  return action;
}

}  // namespace

// ---- the per-target kinds: a non-empty target list and a valid id

ActionManager::ActionPtr ActionManager::Occoecatio(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                   const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !Valid(higheff_id)) return nullptr;
  return PlayVisual<OccoecatioAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::Morph(const std::string& higheff_id, const EntityListRef& targetEntity,
                                              const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !Valid(higheff_id)) return nullptr;
  return PlayVisual<MorphAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::PlayEffectPerform(const std::string& higheff_id,
                                                          const EntityListRef& targetEntity, const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !Valid(higheff_id)) return nullptr;
  return PlayVisual<PlayEffectPerformAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::Invisible(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                  const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !Valid(higheff_id)) return nullptr;
  return PlayVisual<InvisibleAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::HuiGuangFanZhao(const std::string& higheff_id,
                                                        const EntityListRef& targetEntity, const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !Valid(higheff_id)) return nullptr;
  return PlayVisual<HuiGuangFanZhaoAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::ReplaceMaterial(const std::string& higheff_id,
                                                        const EntityListRef& targetEntity, const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !Valid(higheff_id)) return nullptr;
  return PlayVisual<ReplaceMaterialAction>(higheff_id, targetEntity, actionUnit);
}

// ---- the single kinds

ActionManager::ActionPtr ActionManager::SelfMorph(const std::string& higheff_id, const Unit& actionUnit) {
  if (!IsTargetUnitValid(actionUnit) || !Valid(higheff_id)) return nullptr;
  return PlayVisual<SelfMorphAction>(higheff_id, nullptr, actionUnit);
}

ActionManager::ActionPtr ActionManager::ScreenEffect(const std::string& higheff_id) {
  if (!Valid(higheff_id)) return nullptr;
  return PlayVisual<ScreenEffectAction>(higheff_id, nullptr, Unit());
}

ActionManager::ActionPtr ActionManager::ShakeCamera(const std::string& higheff_id, const Unit& actionUnit) {
  if (!Valid(higheff_id)) return nullptr;
  return PlayVisual<ShakeCameraAction>(higheff_id, nullptr, actionUnit);
}

}  // namespace OmbrelClient::Character
