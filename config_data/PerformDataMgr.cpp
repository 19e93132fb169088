/*
 * Looks an id up in the cache and builds and stores its record only on a miss.
 */
#include "config_data/PerformDataMgr.h"

namespace OmbrelClient::Core::Model {

std::shared_ptr<PerformData> PerformDataMgr::GetVo(const std::string& id) {
  if (auto it = _dataVos.find(id); it != _dataVos.end()) return it->second;
  auto vo = std::make_shared<PerformData>(id);
  _dataVos.emplace(id, vo);
  return vo;
}

}  // namespace OmbrelClient::Core::Model
