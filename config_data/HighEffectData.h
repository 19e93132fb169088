#pragma once
// HighEffectData: the typed form of one "SysSkillHigheffVo" row (a
// data-driven status effect) with the kind parameters of its
// "higheff_type" text. Built by HighEffectDataMgr on the first request of its
// id and shared; skill_level holds the level of the latest request. Main
// thread. A missing row shows the invalid-id error view, is logged
// ("Error higheff_id=" + id) and leaves the defaults; a kind with too few
// values is logged ("SetHighEffParam Error : " + the row's "higheff_id") and
// keeps what was set; a row text that cannot be read, or a row without a
// "conditions" sequence, raises ConfigException.
#include <cstdint>
#include <string>
#include <vector>

#include "config_data/ConfigRow.h"
#include "config_data/HighEffTypes.h"

namespace OmbrelClient::Core::Model {

class HighEffectData {
 public:
  explicit HighEffectData(std::string higheff_id);

  std::string higheffId;
  std::string perform_id;
  std::string probability;  // formula parameter of the chance to apply
  int32_t targetCamp = 0;   // SkillTargetCamp
  int32_t targetTag = 0;    // the unit model's TargetTag
  float rangeRadius = 0;
  int32_t maxNum = 0;
  int32_t higheffType = 0;  // HighEffType
  int32_t higheffTrigerCount = 0;
  float highEffTrigerParam1 = 0;
  float highEffTrigerParam2 = 0;
  float cdTime = 0;
  float delayTime = 0;
  TextList attachHighEffs;
  TextList attachBuffs;
  TextList performIds;
  TextList attachSelfHighEffs;
  std::string unit_id;
  float param1 = 0, param2 = 0, param3 = 0, param4 = 0, param5 = 0, param6 = 0;
  int32_t target_type = 0;
  std::string strParam1;
  std::string strParam2;
  TextList damage_ids;
  bool isAutoDestroy = false;
  int32_t gain_type = 0;  // 1 buff, 2 debuff
  std::vector<int32_t> conditions;
  int32_t skill_level = 1;
  int32_t higheff_trigger = 0;  // HighEffEventType
  std::string higheff_id;       // the row's own id field

  bool isDebuff() const { return gain_type == 2; }
  bool isBuff() const { return gain_type == 1; }
  void SetSkillLevel(int32_t level) { skill_level = level; }
  // Fills the kind parameters from the values after the kind in `param`
  // (the "higheff_type" text split at "|").
  void SetHighEffParam(int32_t type, const std::vector<std::string>& param);
};

}  // namespace OmbrelClient::Core::Model
