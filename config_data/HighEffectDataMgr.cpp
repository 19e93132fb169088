/*
 * Finds or builds the one cached record of an id, then stamps the asked level on it.
 */
#include "config_data/HighEffectDataMgr.h"

#include "core/text/StringUtils.h"

namespace OmbrelClient::Core::Model {

std::shared_ptr<HighEffectData> HighEffectDataMgr::GetVo(Utils::NullableText id, int32_t skilll_level) {
  if (!Utils::StringUtils::CheckValid(id)) return nullptr;
  auto vo = GetVoImpl(id.str());
  // The record is shared: after GetVo("x", 1) and GetVo("x", 2) both callers hold one object at
  // level 2.
  vo->SetSkillLevel(skilll_level);
  return vo;
}

std::shared_ptr<HighEffectData> HighEffectDataMgr::GetVoImpl(const std::string& id) {
  if (auto it = _dataVos.find(id); it != _dataVos.end()) return it->second;
  auto vo = std::make_shared<HighEffectData>(id);
  _dataVos.emplace(id, vo);
  return vo;
}

}  // namespace OmbrelClient::Core::Model
