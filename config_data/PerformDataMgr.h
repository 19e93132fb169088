#pragma once
// PerformDataMgr: the perform records of the client, each built on the
// first request of its id (also when its row is missing: the empty record
// with the default options is kept, so the missing row is reported once) and
// shared. Main thread. A row that cannot be read raises ConfigException and
// caches nothing.
#include <memory>
#include <string>
#include <unordered_map>

#include "config_data/PerformData.h"
#include "core/context/Singleton.h"

namespace OmbrelClient::Core::Model {

class PerformDataMgr : public Singleton<PerformDataMgr> {
 public:
  void SingletonCreate() override {}
  // Empties the cache.
  void SingletonDestroy() override { _dataVos.clear(); }

  // The record of the id, built on first request; never null.
  std::shared_ptr<PerformData> GetVo(const std::string& id);

  std::unordered_map<std::string, std::shared_ptr<PerformData>> _dataVos;
};

}  // namespace OmbrelClient::Core::Model
