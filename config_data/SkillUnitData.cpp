/*
 * Looks up a skill unit's row during construction and parses its flag only if found; otherwise
 * destroy_flag keeps its default, false.
 */
#include "config_data/SkillUnitData.h"

#include "core/log/ClientLogger.h"

namespace OmbrelClient::Core::Model {

SkillUnitData::SkillUnitData(std::string data_id) : dataId(std::move(data_id)) {
  config = ConfigRow::Find("SysSkillUnitVo", dataId);
  if (!config) {
    ClientLogger::Error("Error dataId =" + dataId);
    return;
  }
  Parse();
}

void SkillUnitData::Parse() { destroy_flag = config.Int("destroy_flag") == 1; }

}  // namespace OmbrelClient::Core::Model
