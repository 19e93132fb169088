/*
 * Starts the performs and effects of the kinds that hit several units. A splash only launches its
 * performs and takes its damage later through DoDamage, once per call; the bouncing splash
 * reorders the list and then runs the same launch. The explosion and the storm eye play theirs
 * directly on or toward their targets.
 */
#include "effects/SplashHighEffActions.h"

#include "actions/ActionManager.h"
#include "config_data/HighEffectData.h"
#include "core/text/MathUtils.h"
#include "core/text/StringUtils.h"
#include "engine/base/Random.h"
#include "skills/Skill.h"
#include "units/DataChangeManager.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

namespace {
bool Valid(const std::string& id) { return Utils::StringUtils::CheckValid(id); }
}  // namespace

// ---- splash

void SputteringAction::doStartHighEffect_Perform() {
  if (performIds.empty()) return;
  const auto ids = performIds;
  for (const auto& id : ids) {
    // Skill and targets are tested again for each id, since an earlier perform may have changed
    // them; a failed test skips just that id.
    auto skill = action_unit ? action_unit->getSkillByIndex(skillIndex) : nullptr;
    if (!skill || !targetList || targetList->empty()) continue;
    // The perform keeps this action as its high effect; it is no sub-action.
    ActionManager::PlayPerformMustntLive(skill->skillKey(), id, targetList->front(), targetList, std::nullopt, true,
                                         shared_from_this());
  }
}

void SputteringAction::DoDamage(const Unit& target) {
  if (!data || !data->damage_ids || !target) return;
  if (auto change = target->dataChange())
    change->doBuffWoundAction(data->damage_ids, data->skill_level, action_unit, false);
}

// ---- bouncing splash

void BetweenSputterAction::ReSort(EntityList* targets) {
  if (!targets) return;
  EntityList picked;
  for (const auto& unit : *targets)
    if (MathUtils::Rand(50)) picked.push_back(unit);
  // Inserting waits until the walk is over, because growing the list during it would invalidate
  // the loop's iterators.
  for (const auto& unit : picked) {
    const int32_t size = static_cast<int32_t>(targets->size());
    // The size is read anew for each pick. With a, b, c and only c picked, the index is 0 or 1,
    // giving c, a, b, c or a, c, b, c.
    const int32_t index = size > 2 ? engine::Random::Range(0, size - 1) : 0;
    targets->insert(targets->begin() + index, unit);
  }
}

void BetweenSputterAction::doStartHighEffect_Perform() {
  // Changes the shared list in place, and has to come first because the launch starts at its front
  // unit.
  ReSort(targetList.get());
  SputteringAction::doStartHighEffect_Perform();
}

// ---- explosion

void BaoZhaAction::doStartHighEffect_Special() {
  if (targetList) {
    const auto targets = *targetList;
    for (const auto& target : targets)
      if (target) PlayEffects(target);
  }
  if (data && Valid(data->strParam1))
    AddAction(ActionManager::PlayEffect(data->strParam1, action_unit, std::nullopt, std::nullopt, true));
}

void BaoZhaAction::doStartHighEffect_End() {
  if (IsAutoDestroy()) Destroy();
}

// ---- storm eye

void FengBaoZhiYanAction::doStartHighEffect_Perform() {
  if (performIds.empty()) return;
  const auto ids = performIds;
  // The position in the list decides the role, and an invalid id does not move the later ones up:
  // if the first is invalid, the second is still a perform and the third still the effect.
  for (size_t i = 0; i < ids.size() && i <= 2; ++i) {
    if (!Valid(ids[i])) continue;
    if (i < 2) {
      PlayPerform(ids[i], action_unit, targetList);
    } else if (targetList) {
      const auto targets = *targetList;
      for (const auto& target : targets)
        if (target) PlayEffects(ids[i], target);
    }
  }
}

}  // namespace OmbrelClient::Character
