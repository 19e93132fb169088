#include "config_data/BuffData.h"

#include "core/log/ClientLogger.h"

namespace OmbrelClient::Core::Model {

BuffData::BuffData(std::string buff_id) : buffId(std::move(buff_id)) {
  ConfigRow row = ConfigRow::Find("SysSkillBuffVo", buffId);
  if (!row) {
    ClientLogger::Error("Error buff_id=" + buffId);
    return;
  }
  buff_time = row.Text("buff_time");
  probability = row.Text("probability");
  effective_time = row.Float("effective_time");
  clear_flag = row.Int("clear_flag") == 1;
  revert = row.Int("revert") == 1;
  isReaptPerform = row.Int("isReaptPerform");
  buff_name = row.Text("buff_name");
  attach_buff = row.Text("attach_buff");
  max_layers = row.Int("max_layers");
  show_icon = row.Text("show_icon");
  buff_icon = row.Text("buff_icon");
  buff_mutex_id = row.List("buff_mutex_id");
  performids = row.List("perform_id");
  damage_ids = row.List("damage_id");
  gain_type = row.Int("buff_type");
  higheff_ids = row.List("attach_higheff");
  conditions = row.IntArray("conditions");
  buff_state = row.Int("buff_state");
}

}  // namespace OmbrelClient::Core::Model
