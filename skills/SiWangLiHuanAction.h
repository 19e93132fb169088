#pragma once
// SiWangLiHuanAction: the three-target strike (logic type SiWangLianHua),
// made by the start action through ActionManager::SiWangLiHuan with the
// cast's targets; it plays and ends as the plain behaviour. A damage report
// keeps only its first three units: the plain skill-damage step runs on them
// (callback, then hit reaction), then the hit reaction once more, so each
// gets two hit actions and the hit high effects and buffs twice. A report
// without a list does nothing. Main thread only.
#include <memory>

#include "skills/SimpleSkillAction.h"

namespace OmbrelClient::Skills {

class SiWangLiHuanAction : public SimpleSkillAction {
 public:
  void OnSkillDamage(const std::shared_ptr<BaseSkillAction>& action, const Character::EntityListRef& targets) override;
};

}  // namespace OmbrelClient::Skills
