// The factory's creators of the visual and transformation kinds of high
// effect (declared with the factory in actions/ActionManager.h, defined
// beside the classes they make). Each runs its checks, makes the action,
// fills it and plays it; a refused check gives none, silently.
#include "actions/ActionManager.h"
#include "effects/HighEffKindPlay.h"
#include "effects/ShakeCameraAction.h"
#include "effects/VisualHighEffActions.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

// ---- the per-target kinds: a non-empty target list and a valid id

ActionManager::ActionPtr ActionManager::Occoecatio(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                   const Unit& actionUnit) {
  // The target test comes first and the || stops there, so the id is not looked at when the
  // targets are refused; nullptr is the only sign of a refusal the caller gets.
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  // The template argument is what sets this creator apart from the other five that take a target
  // list; id, list and acting unit go to PlayHighEffKind as they came.
  return PlayHighEffKind<OccoecatioAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::Morph(const std::string& higheff_id, const EntityListRef& targetEntity,
                                              const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<MorphAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::PlayEffectPerform(const std::string& higheff_id,
                                                          const EntityListRef& targetEntity, const Unit& actionUnit) {
  // The play call makes and starts the action in one go, so a check placed after it would come too
  // late to refuse.
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<PlayEffectPerformAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::Invisible(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                  const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<InvisibleAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::HuiGuangFanZhao(const std::string& higheff_id,
                                                        const EntityListRef& targetEntity, const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<HuiGuangFanZhaoAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::ReplaceMaterial(const std::string& higheff_id,
                                                        const EntityListRef& targetEntity, const Unit& actionUnit) {
  if (!IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<ReplaceMaterialAction>(higheff_id, targetEntity, actionUnit);
}

// ---- the single kinds

ActionManager::ActionPtr ActionManager::SelfMorph(const std::string& higheff_id, const Unit& actionUnit) {
  // There is no target list, so the same test is put to the acting unit itself.
  if (!IsTargetUnitValid(actionUnit) || !ValidHighEffId(higheff_id)) return nullptr;
  // The null stands where the list would go, which leaves SelfMorphAction only actionUnit to work
  // on.
  return PlayHighEffKind<SelfMorphAction>(higheff_id, nullptr, actionUnit);
}

ActionManager::ActionPtr ActionManager::ScreenEffect(const std::string& higheff_id) {
  // Nothing but the id can refuse this kind, as no unit comes in.
  if (!ValidHighEffId(higheff_id)) return nullptr;
  // A default-made Unit fills the actor's place in the call, so the action must not count on a
  // real acting unit.
  return PlayHighEffKind<ScreenEffectAction>(higheff_id, nullptr, Unit());
}

ActionManager::ActionPtr ActionManager::ShakeCamera(const std::string& higheff_id, const Unit& actionUnit) {
  // Unlike in SelfMorph, the acting unit is not tested here, so the action can be handed one that
  // IsTargetUnitValid would refuse.
  if (!ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<ShakeCameraAction>(higheff_id, nullptr, actionUnit);
}

}  // namespace OmbrelClient::Character
