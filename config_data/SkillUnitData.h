#pragma once
// SkillUnitData: the parsed "SysSkillUnitVo" row of a skill unit. A missing
// row is logged ("Error dataId =" + id) and leaves the record empty. Main thread.
#include <string>

#include "config_data/ConfigRow.h"

namespace OmbrelClient::Core::Model {

class SkillUnitData {
 public:
  explicit SkillUnitData(std::string data_id);

  std::string dataId;
  ConfigRow config;
  bool destroy_flag = false;

  // destroy_flag: the row's "destroy_flag" is 1.
  void Parse();
};

}  // namespace OmbrelClient::Core::Model
