/*
 * Caches damage records by id text and keeps the job bonus that GetJobRest looks up. SetJobRest
 * merges target jobs into the sets already held but replaces the single bonus value, so a new
 * battle needs ClearJobRest first to drop earlier pairs.
 */
#include "config_data/DamageDataMgr.h"

#include "engine/lua/LuaTable.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Core::Model {

std::shared_ptr<DamageData> DamageDataMgr::GetVo(Utils::NullableText id) {
  const std::string key = id.str();
  if (auto it = _dataVos.find(key); it != _dataVos.end()) return it->second;
  auto vo = std::make_shared<DamageData>(id);
  _dataVos.emplace(key, vo);
  return vo;
}

void DamageDataMgr::SetJobRest(const std::shared_ptr<engine::lua::LuaTable>& param) {
  if (!param || param->IsNull()) return;
  // Taken before the jobs are examined, so a table without a usable "job" still changes the bonus
  // for the pairs already stored.
  mJobRestValue = OmbrelScript::Util::LuaFloat(param->Get("value"));
  const engine::Variant jobs = param->Get("job");
  if (!jobs.is<std::shared_ptr<engine::lua::LuaTable>>()) return;
  auto table = jobs.as<std::shared_ptr<engine::lua::LuaTable>>();
  if (!table || table->IsNull()) return;
  for (const auto& [caster, targets] : table->Entries()) {
    // Keys are stored as text, so a numeric Lua key 3 is found as "3". The entry is made even when
    // its targets are no table.
    auto& set = mJobRest[caster.ToString()];
    if (!targets.is<std::shared_ptr<engine::lua::LuaTable>>()) continue;
    auto list = targets.as<std::shared_ptr<engine::lua::LuaTable>>();
    if (!list || list->IsNull()) continue;
    for (const auto& target : list->ToArray()) set.insert(OmbrelScript::Util::LuaString(target));
  }
}

void DamageDataMgr::ClearJobRest() {
  mJobRestValue = 0;
  mJobRest.clear();
}

float DamageDataMgr::GetJobRest(const std::string& casterJob, const std::string& targetJob) const {
  if (casterJob.empty() || targetJob.empty()) return 0;
  auto it = mJobRest.find(casterJob);
  return it != mJobRest.end() && it->second.contains(targetJob) ? mJobRestValue : 0;
}

}  // namespace OmbrelClient::Core::Model
