/*
 * Builds a perform's chain by recursion. The public creator starts an empty set of ids, and each
 * constructor adds its own id before it creates the follower with the same set. The chain ends at
 * a record with no valid follower, at an id already in the set, or at a follower without a record,
 * which is logged.
 */
#include "actions/PerformVo.h"

#include "config_data/PerformData.h"
#include "config_data/PerformDataMgr.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"

namespace OmbrelClient::Character {

std::shared_ptr<PerformVo> PerformVo::Create(const std::string& performid, const engine::Ref<Entity>& casterUnit) {
  std::unordered_set<std::string> chain;
  return Create(performid, casterUnit, chain);
}

std::shared_ptr<PerformVo> PerformVo::Create(const std::string& performid, const engine::Ref<Entity>& casterUnit,
                                             std::unordered_set<std::string>& chain) {
  if (!Utils::StringUtils::CheckValid(performid) || !Core::Model::PerformDataMgr::Instance()->GetVo(performid)) {
    ClientLogger::Error(" PerformVo Error : No Perform !! " + performid);
    return nullptr;
  }
  return std::shared_ptr<PerformVo>(new PerformVo(performid, casterUnit, chain));
}

PerformVo::PerformVo(const std::string& id, const engine::Ref<Entity>& caster, std::unordered_set<std::string>& chain)
    : performid(id), casterUnit(caster) {
  // Must come before the follower check, so that a record naming itself finds its own id and
  // stops.
  chain.insert(id);
  data = Core::Model::PerformDataMgr::Instance()->GetVo(id);
  if (!data) return;
  effect_id = data->effect_id;
  if (data->endPerformId && Utils::StringUtils::CheckValid(*data->endPerformId) && !chain.count(*data->endPerformId))
    endPerform = Create(*data->endPerformId, caster, chain);
}

}  // namespace OmbrelClient::Character
