/*
 * Pairs a damage id with its shared record: the factory looks the record up before building, so an
 * object made through it has one, while the public constructor takes whatever it is given.
 */
#include "actions/DamageVo.h"

#include "config_data/DamageDataMgr.h"
#include "core/log/ClientLogger.h"

namespace OmbrelClient::Character {

DamageVo::DamageVo(std::string id, std::shared_ptr<Core::Model::DamageData> record)
    : damageId(std::move(id)), data(std::move(record)) {}

std::shared_ptr<DamageVo> DamageVo::Create(const std::string& damageId) {
  auto data = Core::Model::DamageDataMgr::Instance()->GetVo(damageId);
  if (!data) {
    ClientLogger::Error(" DamageVo Error : No Damage !! " + damageId);
    return nullptr;
  }
  return std::make_shared<DamageVo>(damageId, std::move(data));
}

}  // namespace OmbrelClient::Character
