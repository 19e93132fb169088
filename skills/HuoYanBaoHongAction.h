#pragma once
// HuoYanBaoHongAction: the bombardment (logic type HuoYanBaoHong), made by
// the start action through ActionManager::HuoYanBaoHong with the cast's
// targets; it plays and ends as the plain behaviour. Each damage report
// starts a routine in its task group that draws n from 1 to 4 (the engine's
// seeded generator) and n times runs the plain behaviour's skill-damage step
// on the reported units (callback, then hit reaction), 0.5 s apart (also
// after the last). Main thread only.
#include <memory>

#include "engine/runtime/Routine.h"
#include "skills/SimpleSkillAction.h"

namespace OmbrelClient::Skills {

class HuoYanBaoHongAction : public SimpleSkillAction {
 public:
  void OnSkillDamage(const std::shared_ptr<BaseSkillAction>& action, const Character::EntityListRef& targets) override;

 private:
  static engine::Routine Bombard(std::weak_ptr<Character::BaseAction> weak,
                                 std::weak_ptr<Character::BaseSkillAction> reporter, Character::EntityListRef targets);
};

}  // namespace OmbrelClient::Skills
