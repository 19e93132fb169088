#pragma once
// DamageVo: one damage row with its record and a final value. Part of the
// damage model; the battle's arithmetic reads DamageData directly and makes
// none of these. Main thread only.
#include <memory>
#include <string>

namespace OmbrelClient::Core::Model {
class DamageData;
}

namespace OmbrelClient::Character {

class DamageVo {
 public:
  DamageVo(std::string damageId, std::shared_ptr<Core::Model::DamageData> data);

  // The record of the id from the damage record manager; none, with
  // " DamageVo Error : No Damage !! " + id logged, when there is no record.
  static std::shared_ptr<DamageVo> Create(const std::string& damageId);

  std::string damageId;
  std::shared_ptr<Core::Model::DamageData> data;
  float final_damage = 0;
};

}  // namespace OmbrelClient::Character
