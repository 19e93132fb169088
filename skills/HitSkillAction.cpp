/*
 * Turns a hit report into hit actions, one per index of the hostile list and present target.
 */
#include "skills/HitSkillAction.h"

#include "actions/ActionManager.h"
#include "config_data/SkillData.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Skills {

using Character::ActionManager;

void HitSkillAction::OnPlay() {
  BaseSkillAction::OnPlay();
  doAction();
  // With nothing to play the action is over at once, so it holds up no parent.
  if (mActions.empty()) Destroy();
}

void HitSkillAction::doAction() {
  if (!skillData || !skillData->hit_actions || !targetEntity) return;
  // The ids and targets are copied, so the loops do not depend on the originals while new actions
  // are being added.
  const std::vector<std::string> enemy = *skillData->hit_actions;
  const std::vector<std::string> friendly = skillData->friend_hit_actions.value_or(std::vector<std::string>{});
  const Character::EntityList targets = *targetEntity;
  for (size_t i = 0; i < enemy.size(); ++i) {
    // With hit_actions a, b and friend_hit_actions c, a unit that may be assisted gets c, then b.
    const std::string& friendId = i < friendly.size() ? friendly[i] : enemy[i];
    for (const auto& target : targets) {
      if (!target) continue;
      const std::string& id = Character::TeamManager::CanAssist(action_unit, target) ? friendId : enemy[i];
      AddAction(ActionManager::Hit(skillKey, id, target, action_unit));
    }
  }
}

}  // namespace OmbrelClient::Skills
