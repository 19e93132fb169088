/*
 * Builds a unit's high-effect entry around a record from the config data and, on demand, evaluates
 * that record's probability formula against the caster the entry holds at that moment.
 */
#include "effects/HighEffVo.h"

#include <vector>

#include "config_data/FormulaDataTool.h"
#include "config_data/HighEffectDataMgr.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "engine/base/Variant.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

float HighEffVo::probability() const {
  // An entry whose record was never set, such as one not made through Create, reads as 0.
  if (!data) return 0;
  const std::vector<engine::Variant> params{engine::Variant(data->skill_level)};
  // The first unit slot stays empty; the caster fills the second.
  return Core::Model::FormulaDataTool::GetFormulaParam(data->probability, engine::Ref<Entity>(), casterUnit, &params);
}

std::shared_ptr<HighEffVo> HighEffVo::Create(const std::string& higheff_id, int32_t skill_level,
                                             const engine::Ref<Entity>& casterUnit,
                                             const std::optional<engine::Vector3>& skillPosition, bool isPassiveAdd,
                                             int32_t target_type) {
  std::shared_ptr<Core::Model::HighEffectData> record;
  // An invalid id skips the lookup and leaves the record null, so both failures end in the one
  // check below.
  if (Utils::StringUtils::CheckValid(higheff_id))
    record = Core::Model::HighEffectDataMgr::Instance()->GetVo(higheff_id, skill_level);
  if (!record) {
    ClientLogger::Error(" HighEffVo Error : No HighEff !! " + higheff_id);
    return nullptr;
  }
  auto vo = std::make_shared<HighEffVo>();
  vo->higheff_id = higheff_id;
  vo->data = std::move(record);
  vo->target_type = target_type;
  vo->casterUnit = casterUnit;
  vo->skillPosition = skillPosition;
  vo->isPassiveAdd = isPassiveAdd;
  return vo;
}

}  // namespace OmbrelClient::Character
