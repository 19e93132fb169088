#pragma once
// DamageData: the typed form of one "SysSkillDamageVo" row, whose one
// "formula" text says whether it is basic-attack damage, skill damage, a heal,
// a fixed property change or a property change computed from a formula.
// Built by DamageDataMgr on the first request of its id and shared. Main
// thread. An absent id or a missing row gives an empty record (type 0,
// nothing logged); a formula that cannot be read is logged
// (" ==> DamageVo Parse Error : " + id + " " + cause) and keeps the values
// read before it; nothing propagates.
#include <cstdint>
#include <optional>
#include <string>

#include "core/text/NullableText.h"

namespace OmbrelClient::Core::Model {

enum class DamageFormulaType : int32_t {
  None = 0, Attack = 1, Skill = 2, Treatment = 3, PropertyValue = 4, SimplePropertyFormula = 5,
};

enum class DamageValueType : int32_t { None = 0, PhysicDamage = 1, MagicDamage = 2, RealDamage = 3 };

class DamageData {
 public:
  explicit DamageData(Utils::NullableText damage_id);

  int32_t damageId = 0;
  int32_t formulaType = 0;  // DamageFormulaType
  bool hasRow = false;      // the id named a row of "SysSkillDamageVo" (else every field is its default)
  float damageParam1 = 0, damageParam2 = 0, damageParam3 = 0, damageParam4 = 0, damageParam5 = 0;
  std::optional<std::string> formulaParam;  // type 5: the formula parameter text

  // Types 1 to 3 (damage and heals).
  bool IsSkillData() const { return formulaType >= 1 && formulaType <= 3; }
  int32_t damage_type() const;
  float damage_factor() const { return IsSkillData() ? damageParam2 : 0; }
  float damage_grow_factor() const { return IsSkillData() ? damageParam3 : 0; }
  float damage_value() const { return IsSkillData() ? damageParam4 : 0; }
  float damage_grow_value() const { return IsSkillData() ? damageParam5 : 0; }
  bool IsAttackDamage() const { return formulaType == 1; }
  bool IsSkillDamage() const { return formulaType == 2; }
  bool IsTreatment() const { return formulaType == 3; }
  bool IsPhysicDamage() const { return IsSkillData() && damage_type() == 1; }
  bool IsMagicDamage() const { return IsSkillData() && damage_type() == 2; }
  bool IsRealDamage() const { return IsSkillData() && damage_type() == 3; }
  // Types 4 and 5 (property changes).
  bool IsProperty() const { return formulaType == 4 || formulaType == 5; }
  bool IsPropertyValue() const { return formulaType == 4; }
  bool IsPropertyFormula() const { return formulaType == 5; }
  int32_t property_key() const;
  float property_value() const { return IsPropertyValue() ? damageParam2 : 0; }
  float property_grow_value() const { return IsPropertyValue() ? damageParam3 : 0; }
  std::optional<std::string> property_formula() const;
  bool property_percent() const { return IsPropertyValue() && damageParam4 == 1; }
  // A fixed change of a property other than hit points and mana, undone when
  // its buff or effect ends.
  bool CanRevert() const;

 private:
  void Parse(const std::string& formula);
};

}  // namespace OmbrelClient::Core::Model
