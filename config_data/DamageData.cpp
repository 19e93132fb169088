/*
 * Turns the formula text of a damage row into a type number and its parameters, which the
 * accessors interpret by that type. The constructor finds the row and hands the text to Parse,
 * whose exceptions it catches and logs. damageParam1 is the damage type for types 1 to 3 but the
 * property key for 4 and 5, so damage_type and property_key test the type first.
 */
#include "config_data/DamageData.h"

#include "config_data/ConfigRow.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "engine/base/Convert.h"

namespace OmbrelClient::Core::Model {

using OmbrelClient::Utils::StringUtils;
namespace T = ConfigText;

DamageData::DamageData(Utils::NullableText damage_id) {
  if (!StringUtils::CheckValid(damage_id)) return;
  ConfigRow row = ConfigRow::Find("SysSkillDamageVo", damage_id.view());
  if (!row) return;
  hasRow = true;
  try {
    // Read before the formula so that a parse error is logged with this id.
    damageId = row.Int("damage_id");
    if (row.Valid("formula")) Parse(row.Text("formula"));
  } catch (const engine::Exception& e) {
    ClientLogger::Error(" ==> DamageVo Parse Error : " + std::to_string(damageId) + " " + e.what());
  }
}

void DamageData::Parse(const std::string& formula) {
  auto v = StringUtils::SplitVoString(formula, "|");
  formulaType = T::Int(T::At(v, 0));
  if (formulaType == static_cast<int32_t>(DamageFormulaType::SimplePropertyFormula)) {
    damageParam1 = v.size() > 1 ? T::Float(v[1]) : 0;
    if (v.size() > 2) formulaParam = v[2];
    return;
  }
  float* params[] = {&damageParam1, &damageParam2, &damageParam3, &damageParam4, &damageParam5};
  // Missing pieces become 0: "4|1|100" gives 1, 100, 0, 0, 0.
  for (size_t i = 1; i <= 5; ++i) *params[i - 1] = i < v.size() ? T::Float(v[i]) : 0;
}

int32_t DamageData::damage_type() const { return IsSkillData() ? engine::ToInt32(damageParam1) : 0; }

int32_t DamageData::property_key() const { return IsProperty() ? engine::ToInt32(damageParam1) : 0; }

std::optional<std::string> DamageData::property_formula() const {
  return IsPropertyFormula() ? formulaParam : std::nullopt;
}

bool DamageData::CanRevert() const {
  const int32_t key = engine::ToInt32(damageParam1);
  return IsPropertyValue() && key != 1 && key != 2;
}

}  // namespace OmbrelClient::Core::Model
