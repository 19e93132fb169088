#include "config_data/BuffDataMgr.h"

namespace OmbrelClient::Core::Model {

std::shared_ptr<BuffData> BuffDataMgr::GetVo(const std::string& id, int32_t skill_level) {
  auto vo = GetVoImpl(id);
  vo->SetSkillLevel(skill_level);
  return vo;
}

std::shared_ptr<BuffData> BuffDataMgr::GetVoImpl(const std::string& id) {
  if (auto it = _dataVos.find(id); it != _dataVos.end()) return it->second;
  auto vo = std::make_shared<BuffData>(id);
  _dataVos.emplace(id, vo);
  return vo;
}

bool BuffDataMgr::IsDebuff(const std::string& id) { return GetVoImpl(id)->gain_type == 2; }

}  // namespace OmbrelClient::Core::Model
