// The factory's creators of the aura, splash, explosion, storm-eye, dispel,
// purify and clear kinds and of the small kinds made only by their own
// creators (declared with the factory in actions/ActionManager.h, defined
// beside the classes they make). Each checks its inputs, makes the action,
// fills the acting unit, the list and the id and plays it; a refused check
// gives none, silently.
#include "actions/ActionManager.h"
#include "effects/DispelHighEffActions.h"
#include "effects/GuangHuanAction.h"
#include "effects/HighEffKindPlay.h"
#include "effects/SimpleHighEffActions.h"
#include "effects/SplashHighEffActions.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

namespace {

// A non-empty target list and a valid id.
template <class T>
ActionManager::ActionPtr ForList(const std::string& higheff_id, const EntityListRef& targetEntity,
                                 const ActionManager::Unit& actionUnit) {
  if (!ActionManager::IsTargetUnitValid(targetEntity) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<T>(higheff_id, targetEntity, actionUnit);
}

// A live acting unit that is no tower or home base, and a valid id.
template <class T>
ActionManager::ActionPtr ForUnit(const std::string& higheff_id, const EntityListRef& targetEntity,
                                 const ActionManager::Unit& actionUnit) {
  if (!ActionManager::IsTargetUnitValid(actionUnit) || !ValidHighEffId(higheff_id)) return nullptr;
  return PlayHighEffKind<T>(higheff_id, targetEntity, actionUnit);
}

}  // namespace

// ---- splash and explosion

ActionManager::ActionPtr ActionManager::Sputtering(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                   const Unit& actionUnit) {
  return ForList<SputteringAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::BetweenSputter(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                       const Unit& actionUnit) {
  return ForList<BetweenSputterAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::BaoZha(const std::string& higheff_id, const EntityListRef& targetEntity,
                                               const Unit& actionUnit) {
  return ForList<BaoZhaAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::FengBaoZhiYan(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                      const Unit& actionUnit) {
  return ForUnit<FengBaoZhiYanAction>(higheff_id, targetEntity, actionUnit);
}

// ---- the aura

ActionManager::ActionPtr ActionManager::Guanghuan(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                  const Unit& actionUnit) {
  return ForUnit<GuangHuanAction>(higheff_id, targetEntity, actionUnit);
}

// ---- dispel, purify and the clear kinds

ActionManager::ActionPtr ActionManager::QuSan(const std::string& higheff_id, const EntityListRef& targetEntity,
                                              const Unit& actionUnit) {
  return ForUnit<QuSanAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::JingHua(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                const Unit& actionUnit) {
  return ForUnit<JingHuaAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::ClearAllDeBuff(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                       const Unit& actionUnit) {
  return ForList<ClearAllDebuffAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::ClearAllBuff(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                     const Unit& actionUnit) {
  return ForList<ClearAllBuffAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::ClearHalfBuff(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                      const Unit& actionUnit) {
  return ForList<ClearHalfBuffAction>(higheff_id, targetEntity, actionUnit);
}

// ---- the small kinds made only by their creators

ActionManager::ActionPtr ActionManager::AttachBomb(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                   const Unit& actionUnit) {
  return ForUnit<AttachBombAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::ConjureSkill(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                     const Unit& actionUnit) {
  return ForUnit<ConjureSkillAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::AddDataBag(const std::string& higheff_id, const EntityListRef& targetEntity,
                                                   const Unit& actionUnit) {
  return ForUnit<AddDataBagAction>(higheff_id, targetEntity, actionUnit);
}

ActionManager::ActionPtr ActionManager::DoSkillEffAgain(const std::string& higheff_id, const Unit& actionUnit) {
  return ForUnit<DoSkillEffAgainAction>(higheff_id, nullptr, actionUnit);
}

ActionManager::ActionPtr ActionManager::AddStateEffect(const std::string& higheff_id, const Unit& actionUnit) {
  return ForUnit<AddStateEffectAction>(higheff_id, nullptr, actionUnit);
}

}  // namespace OmbrelClient::Character
