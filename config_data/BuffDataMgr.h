#pragma once
// BuffDataMgr: the buff records of the client, each built on the first
// request of its id (also when its row is missing: the empty record is kept,
// so the missing row is reported once) and shared by every unit and cast.
// Main thread. A row that cannot be read raises ConfigException and caches
// nothing for that id.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "config_data/BuffData.h"
#include "core/context/Singleton.h"

namespace OmbrelClient::Core::Model {

class BuffDataMgr : public Singleton<BuffDataMgr> {
 public:
  void SingletonCreate() override {}
  // Empties the cache.
  void SingletonDestroy() override { _dataVos.clear(); }

  // The record of the id with skill_level written into it: the shared record
  // holds the level of the latest call.
  std::shared_ptr<BuffData> GetVo(const std::string& id, int32_t skill_level);
  // The record of the id, built on first request; never null.
  std::shared_ptr<BuffData> GetVoImpl(const std::string& id);
  bool IsDebuff(const std::string& id);

  std::unordered_map<std::string, std::shared_ptr<BuffData>> _dataVos;
};

}  // namespace OmbrelClient::Core::Model
