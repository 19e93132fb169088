#pragma once
// HighEffectDataMgr: the high-effect records of the client, each built on
// the first request of its id (also when its row is missing: the empty record
// is kept, so the missing row is reported once) and shared. Main thread. A
// row that cannot be read raises ConfigException and caches nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "config_data/HighEffectData.h"
#include "core/context/Singleton.h"
#include "core/text/NullableText.h"

namespace OmbrelClient::Core::Model {

class HighEffectDataMgr : public Singleton<HighEffectDataMgr> {
 public:
  void SingletonCreate() override {}
  // Empties the cache.
  void SingletonDestroy() override { _dataVos.clear(); }

  // Null for an absent id ("", "[]", "Null", "null", null), without touching
  // the cache; otherwise the record with skill_level written into it.
  std::shared_ptr<HighEffectData> GetVo(Utils::NullableText id, int32_t skilll_level);
  // The record of the id, built on first request; never null.
  std::shared_ptr<HighEffectData> GetVoImpl(const std::string& id);

  std::unordered_map<std::string, std::shared_ptr<HighEffectData>> _dataVos;
};

}  // namespace OmbrelClient::Core::Model
