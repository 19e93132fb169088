#pragma once
// SkillData: the typed form of one "SysSkillMainVo" row (targeting, ranges,
// cast phases, the ids of the actions, high effects, buffs and damage records
// of each phase, cost, cooldown text, kind and trigger). Built by the
// skill-data pool, shared by every skill of every unit and never changed after
// it is stored, except through SetSkillLevel / SetJinjieLevel. Main thread.
//
// Construction parses the row; a row text that cannot be read raises
// ConfigException (the record is not built). An absent text leaves its fields
// at their defaults; lists stay none.
#include <cstdint>
#include <string>

#include "config_data/ConfigRow.h"
#include "config_data/SkillTypes.h"

namespace OmbrelClient::Core::Model {

class SkillData {
 public:
  // Parses `skill_vo` (a "SysSkillMainVo" row) for the skill `skill_id`.
  SkillData(std::string skill_id, const ConfigRow& skill_vo);

  std::string skillId;
  bool needTarget = false;
  TextList skillMutexs;
  bool isGuide = false;  // channelled skill
  float guideTime = 0;
  float guideInterval = 0;
  bool isShowGuideBar = true;
  int32_t interrupt = 0;
  TextList cost_ids;
  int32_t targetCamp = 0;   // SkillTargetCamp
  int32_t targetTag = 0;    // the unit model's TargetTag
  int32_t targetLogic = 0;
  int32_t effectiveRangeType = 0;  // EffectiveRangeType
  float effectRange1 = 0;
  float effectRange2 = 0;
  int32_t selectRangeType = 0;
  float selectRange1 = 0;
  float selectRange2 = 0;
  bool isAbsorbMp = false;
  bool isCanMoveInSkillCastin = false;
  bool isDiJianWoZeng = false;
  float damageProbability = 100;
  FloatList hitTimes;
  TextList ready_actions;
  TextList start_actions;
  TextList hit_actions;
  TextList crit_start_actions;
  TextList crit_hit_actions;
  TextList friend_hit_actions;
  TextList end_actions;
  TextList damage_ids;
  TextList init_higheff_ids;
  TextList start_higheff_ids;
  TextList hit_higheff_ids;
  TextList start_buff_ids;
  TextList hit_buff_ids;
  int32_t hit_trigger_type = 0;  // HitTriggerType
  int32_t skill_type = 0;        // SkillType
  int32_t max_num = 0;
  int32_t skill_logic_type = 0;  // SkillLogicType
  float distance = 0;
  int32_t skill_index = 0;
  std::string skill_name;
  std::string cd;  // formula parameter of the cooldown
  std::string skill_icon1;
  int32_t skill_trigger = 0;  // SkillTrigger
  float skill_interval = 0;
  int32_t skillConditionType = 0;
  float skillConditionValue = 1.0f;
  float castBefore = 0;
  float castIn = 0;
  float castEnd = 0;
  SkillInterruptType interruptBefore = SkillInterruptType::Force;
  SkillInterruptType interruptIn = SkillInterruptType::None;
  SkillInterruptType interruptEnd = SkillInterruptType::Force;
  int32_t skill_level = 1;
  int32_t jinjie_level = 0;
  std::string skill_limit;

  // The phase's high-effect ids: Start, Hit and Init; none for other phases.
  const TextList& GetHighEffects(SkillPhrase phrase) const;
  // The phase's buff ids: Hit and Start; none for other phases.
  const TextList& GetBuffs(SkillPhrase phrase) const;
  // Neither passive nor a basic attack.
  bool IsInitiativeSkill() const;
  bool IsAttack() const;
  void SetSkillLevel(int32_t level) { skill_level = level; }
  void SetJinjieLevel(int32_t level) { jinjie_level = level; }

 private:
  void Parse(const ConfigRow& row);
};

}  // namespace OmbrelClient::Core::Model
