/*
 * Makes sure a skill's records are pooled, settles its kind from them, and only then builds the
 * Skill with that kind. The kind starts as None and changes only for a recognised type or trigger,
 * so None afterwards means that no skill can be made. Both failure paths log and return null, so
 * callers must check the result.
 */
#include "skills/SkillFactory.h"

#include "config_data/ConfigRow.h"
#include "config_data/SkillDataPool.h"
#include "config_data/SkillTypes.h"
#include "config_data/SkillUtility.h"
#include "core/log/ClientLogger.h"
#include "skills/Skill.h"

namespace OmbrelClient::Skills {

using Core::Model::SkillTrigger;
using Core::Model::SkillType;

std::shared_ptr<Skill> SkillFactory::CreateSkill(const std::string& skill_id, int32_t skin, int32_t skill_level,
                                                 int32_t jinjie_level, const engine::Ref<Character::Entity>& e) {
  ESkillType kind = ESkillType::None;
  try {
    auto& pool = *SkillDataPool::Instance();
    // Skills look their records up under skin 0 (Skill::skillKey), so that
    // is where they are stored, whatever the unit's skin.
    (void)skin;
    // The record for level 1 and advancement 0 stands for the whole set: if it is found, nothing
    // is inserted again.
    if (!pool.GetData(skill_id, 0, 1, 0)) pool.InsertData(skill_id, 0);
    // The type is tested before the trigger, so a row with type 1 and trigger 3 becomes an attack
    // and not a passive skill.
    if (SkillUtility::GetSkillType(skill_id) == static_cast<int32_t>(SkillType::Attck)) {
      kind = ESkillType::AttackSkill;
    } else {
      switch (static_cast<SkillTrigger>(SkillUtility::GetSkillTrigger(skill_id))) {
        case SkillTrigger::Instant:
        case SkillTrigger::Drag:
        case SkillTrigger::Focus: kind = ESkillType::InitiativeSkill; break;
        case SkillTrigger::Passive: kind = ESkillType::PassiveSkill; break;
        default: break;
      }
    }
  } catch (const Core::Model::ConfigException& ex) {
    ClientLogger::Error(" CreateSkill error skillId : " + skill_id + " " + ex.what());
    return nullptr;
  }
  if (kind == ESkillType::None) {
    ClientLogger::Error(" CreateSkill error skillId : " + skill_id);
    return nullptr;
  }
  return std::make_shared<Skill>(skill_id, skill_level, jinjie_level, e, kind);
}

}  // namespace OmbrelClient::Skills
