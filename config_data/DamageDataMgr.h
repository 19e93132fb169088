#pragma once
// DamageDataMgr: the damage records of the client, each built on the first
// request of its id (also for an absent id or a missing row: the empty record
// of type 0 is kept) and shared; and the job-restraint table of the current
// battle (a bonus on basic-attack damage when the caster's job counters the
// target's), loaded at battle start from the start table. Main thread.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "config_data/DamageData.h"
#include "core/context/Singleton.h"

namespace engine::lua {
class LuaTable;
}

namespace OmbrelClient::Core::Model {

class DamageDataMgr : public Singleton<DamageDataMgr> {
 public:
  void SingletonCreate() override {}
  // Empties the record cache; the job table stays.
  void SingletonDestroy() override { _dataVos.clear(); }

  // The record of the id, built on first request; never null.
  std::shared_ptr<DamageData> GetVo(Utils::NullableText id);

  // Adds the table's "job" entries (caster job -> Lua array of target jobs)
  // and takes its "value" (0 when absent) as the bonus.
  void SetJobRest(const std::shared_ptr<engine::lua::LuaTable>& param);
  void ClearJobRest();
  // The bonus when both jobs are given and the caster's restrains the target's; else 0.
  float GetJobRest(const std::string& casterJob, const std::string& targetJob) const;

  std::unordered_map<std::string, std::shared_ptr<DamageData>> _dataVos;
  float mJobRestValue = 0;
  std::unordered_map<std::string, std::unordered_set<std::string>> mJobRest;
};

}  // namespace OmbrelClient::Core::Model
