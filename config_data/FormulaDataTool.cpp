/*
 * Turns a configured parameter text into a number in up to three steps. GetFormulaParam returns a
 * plain number at once, or splits off the addend and passes the formula id to GetFormualValue.
 * That finds the row and combines x1, x2 and the addend, with GetValue resolving the x1 text from
 * a constant, a unit or the argument list. Nothing is kept between calls.
 */
#include "config_data/FormulaDataTool.h"

#include "config_data/AttrType.h"
#include "config_data/ConfigRow.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Core::Model {

using OmbrelClient::Utils::StringUtils;
namespace T = ConfigText;

float FormulaDataTool::GetFormulaParam(Utils::NullableText configid, const Unit& targetUnit, const Unit& casterUnit,
                                       Params param) {
  if (!StringUtils::CheckValid(configid)) return 0;
  const std::string text = configid.str();
  if (!text.starts_with("f")) return T::Float(text);
  auto parts = StringUtils::GetStringValue(text, '_');
  float x0 = 0;
  // "f1001_0.5" splits in two and adds 0.5; with a second "_" there are three parts, so the row is
  // evaluated with x0 left at 0.
  if (parts.size() == 2) {
    auto list = StringUtils::GetArrayStringToFloat(parts[1]);
    if (list.empty()) throw engine::FormatException("no number after \"_\" in the formula parameter \"" + text + "\"");
    x0 = list[0];
  }
  return GetFormualValue(parts[0], targetUnit, casterUnit, x0, param);
}

float FormulaDataTool::GetFormualValue(Utils::NullableText formula_id, const Unit& targetUnit,
                                       const Unit& casterUnit, float input_x0, Params param) {
  if (!StringUtils::CheckValid(formula_id)) return 0;
  ConfigRow row = ConfigRow::Find("SysSkillFormulaVo", formula_id.view());
  if (!row) {
    ClientLogger::Error("GetFormulaValue Error : " + formula_id.str());
    // The addend is dropped too: "f4040_3" without a row gives 0, not 3.
    return 0;
  }
  // GetValue runs inside Read so that a malformed number comes out naming the field x1.
  const float x1 = row.Read("x1", [&](const std::string& text) { return GetValue(text, targetUnit, casterUnit, param); });
  const float x2 = row.Float("x2");
  switch (row.Int("type")) {
    // With x1 = 6, x2 = 1.5 and an addend of -1 this gives 8.
    case 2: return x1 * x2 + input_x0;
    case 1: return x1 + input_x0;
    default: return 0;
  }
}

float FormulaDataTool::GetValue(const std::string& str, const Unit& targetUnit, const Unit& casterUnit,
                                Params param) {
  auto v = StringUtils::GetStringValue(str, '|');
  if (v.empty()) return 0;
  switch (T::Int(v[0])) {
    case 1: return static_cast<float>(T::Int(T::At(v, 1)));
    case 2: {
      if (!param) {
        ClientLogger::Error("GetValue Error : param is null !! type = 2");
        return 0;
      }
      const int32_t who = T::Int(T::At(v, 1));
      const auto property = static_cast<Character::AttrType>(T::Int(T::At(v, 2)));
      const Unit* unit = who == 1 ? &casterUnit : who == 2 ? &targetUnit : nullptr;
      return unit ? UnitProperty(*unit, property) : 0;
    }
    case 3: {
      if (!param) {
        ClientLogger::Error("GetValue Error : param is null !! type = 3");
        return 0;
      }
      const int32_t property = T::Int(T::At(v, 1));
      // Property 2 comes from the argument list, which must then hold exactly one element.
      if (property != 2) {
        return UnitCachedData(casterUnit, static_cast<Character::AttrType>(property));
      }
      if (param->size() == 1) return static_cast<float>(OmbrelScript::Util::LuaInt((*param)[0]));
      ClientLogger::Error("GetValue Error : 3 2");
      return 0;
    }
    default: return 0;
  }
}

}  // namespace OmbrelClient::Core::Model
