#pragma once
// FormulaDataTool: evaluates a formula parameter of a configuration row (a
// skill's cooldown, a buff's duration and chance, a high effect's chance,
// damage and attribute values) for a target unit, a caster unit and an
// argument list (every caller passes the skill level as its one element). A
// parameter is a plain number or "f" + id, optionally "_" + a list of numbers
// whose first is added to the "SysSkillFormulaVo" row's result. Static, main
// thread. A missing row or argument list is logged and gives 0; a number that
// does not read (in the parameter or the row) raises: engine::FormatException
// for the parameter itself, ConfigException naming the formula row's field.
#include <memory>
#include <string>
#include <vector>

#include "config_data/AttrType.h"
#include "core/text/NullableText.h"
#include "engine/base/Ref.h"
#include "engine/base/Variant.h"

namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::Core::Model {

class FormulaDataTool {
 public:
  using Unit = engine::Ref<Character::Entity>;
  // The argument list; null when the caller gives none.
  using Params = const std::vector<engine::Variant>*;

  static float GetFormulaParam(Utils::NullableText configid, const Unit& targetUnit, const Unit& casterUnit,
                               Params param);
  // The value of one formula row plus input_x0.
  static float GetFormualValue(Utils::NullableText formula_id, const Unit& targetUnit, const Unit& casterUnit,
                               float input_x0, Params param);
  // The value of an "x1" text: kind 1 a constant, kind 2 a current property of
  // the caster (1) or target (2), kind 3 the skill level (property 2) or a
  // cached property of the caster.
  static float GetValue(const std::string& str, const Unit& targetUnit, const Unit& casterUnit, Params param);

 private:
  // The unit's current or cached property; 0 without a unit. Defined with the
  // units (units/UnitRecords.cpp), which stand above the records.
  static float UnitProperty(const Unit& unit, Character::AttrType property);
  static float UnitCachedData(const Unit& unit, Character::AttrType property);
};

}  // namespace OmbrelClient::Core::Model
