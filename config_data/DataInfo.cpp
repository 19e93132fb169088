/*
 * Fills the record of a damage or property change. Two forms take a property and value that the
 * caller has already worked out; the list form only joins its ids and passes on to the single-text
 * form. The third finds the damage row and derives property, value and percent from it, by skill
 * level or from the caster's attack. The forms that build a record call SetUnits on it, so the
 * units' details are in place when it is returned.
 */
#include "config_data/DataInfo.h"

#include "config_data/ConfigRow.h"
#include "config_data/DamageDataMgr.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"

using OmbrelClient::Core::Model::DamageDataMgr;
using OmbrelClient::Utils::StringUtils;

std::shared_ptr<DataInfo> DataInfo::Create(const std::string& skill_id,
                                           const std::optional<std::vector<std::string>>& damage_ids, int32_t prop,
                                           float propValue, const Unit& targetUnit, const Unit& casterUnit) {
  std::string joined;
  if (damage_ids) {
    // The comma goes before each id but the first, so {"a", "b"} gives "a,b"; an empty list gives
    // the same text as no list.
    for (size_t i = 0; i < damage_ids->size(); ++i) joined += (i ? "," : "") + (*damage_ids)[i];
  }
  return Create(skill_id, joined, prop, propValue, targetUnit, casterUnit);
}

std::shared_ptr<DataInfo> DataInfo::Create(const std::string& skill_id, const std::string& damage_id, int32_t prop,
                                           float propValue, const Unit& targetUnit, const Unit& casterUnit) {
  auto info = std::make_shared<DataInfo>();
  info->key = prop;
  info->value = propValue;
  info->damage_id = damage_id;
  info->skill_id = skill_id;
  info->SetUnits(targetUnit, casterUnit);
  return info;
}

std::shared_ptr<DataInfo> DataInfo::Create(OmbrelClient::Utils::NullableText damage_id, int32_t skillLevel,
                                           bool isReverse, const Unit& targetUnit, const Unit& casterUnit) {
  std::shared_ptr<OmbrelClient::Core::Model::DamageData> vo;
  if (StringUtils::CheckValid(damage_id)) vo = DamageDataMgr::Instance()->GetVo(damage_id);
  // An invalid id gives no record. An id without a row has its cached empty
  // record (type 0), which falls to the error below and gives a record that
  // changes nothing (property key 0 is no property).
  if (!vo) {
    ClientLogger::Error("没有找到伤害包：错误id" + damage_id.str());
    return nullptr;
  }
  auto info = std::make_shared<DataInfo>();
  info->reverse = isReverse;
  info->damage_id = damage_id.str();
  info->SetUnits(targetUnit, casterUnit);
  if (vo->IsPropertyValue()) {
    info->key = vo->property_key();
    // Linear in the level: value 10 with growth 2 gives 16 at level 3.
    info->value = vo->property_value() + static_cast<float>(skillLevel) * vo->property_grow_value();
  } else if (vo->IsPropertyFormula()) {
    info->key = vo->property_key();
    const std::string formula = vo->property_formula().value_or("");
    if (formula.starts_with("f")) {
      info->value = 0;
    } else {
      float factor = 0;
      try {
        factor = OmbrelClient::Core::Model::ConfigText::Float(formula);
      } catch (const engine::Exception& e) {
        // Raised again with table, row and field, which the number parser cannot know.
        throw OmbrelClient::Core::Model::ConfigException("SysSkillDamageVo", damage_id.str(), "formula", e.what());
      }
      // An attack of 120 and the formula "1.5" give 180.
      info->value = static_cast<float>(UnitAttack(casterUnit)) * factor;
    }
  } else {
    ClientLogger::Error("DataChange 公式配置错误：既不是IsPropertyValue也不是IsPropertyFormula：错误id" + damage_id.str());
    return info;
  }
  info->percent = vo->property_percent();
  return info;
}
