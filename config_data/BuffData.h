#pragma once
// BuffData: the typed form of one "SysSkillBuffVo" row (a timed, layered data
// change on a unit). Built by BuffDataMgr on the first request of its id and
// shared by every unit and cast; skill_level holds the level of the latest
// request. Main thread. A missing row is logged ("Error buff_id=" + id) and
// leaves the defaults; a row text that cannot be read, or a row without a
// "conditions" sequence, raises ConfigException.
#include <cstdint>
#include <string>
#include <vector>

#include "config_data/ConfigRow.h"

namespace OmbrelClient::Core::Model {

enum class BuffType : int32_t { None = 0, Buff = 1, Debuff = 2 };

class BuffData {
 public:
  explicit BuffData(std::string buff_id);

  std::string buffId;
  bool clear_flag = false;
  bool revert = false;  // without a period: the damage records are reverted per layer removed
  TextList buff_mutex_id;
  TextList performids;
  TextList higheff_ids;
  TextList damage_ids;
  int32_t gain_type = 0;  // BuffType
  int32_t skill_level = 1;
  std::string buff_time;    // formula parameter of the duration
  std::string probability;  // formula parameter of the chance to apply
  float effective_time = 0;  // period; above 0: periodic
  int32_t isReaptPerform = 0;
  std::string buff_name;
  std::string attach_buff;
  int32_t max_layers = 0;  // 0: no limit; 1: adding again restarts it
  std::string show_icon;
  std::string buff_icon;
  std::vector<int32_t> conditions;
  int32_t buff_state = 0;

  bool isDebuff() const { return gain_type == 2; }
  bool isBuff() const { return gain_type == 1; }
  void SetSkillLevel(int32_t level) { skill_level = level; }
};

}  // namespace OmbrelClient::Core::Model
