/*
 * Turns one effect row into typed fields. The constructor finds the row, copies the plain columns
 * and splits the packed ones at "|" or ",". The effect kind, the first value of its column,
 * decides how the remaining values are understood: LayoutOf gives a layout and the number of
 * values it needs, and SetHighEffParam checks that number before filling the shared numeric and
 * text parameters. What a parameter such as param1 holds therefore depends on the kind, and
 * readers must look at higheffType first.
 */
#include "config_data/HighEffectData.h"

#include <climits>

#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "lua_host/ErrorMessages.h"

namespace OmbrelClient::Core::Model {

using OmbrelClient::Utils::StringUtils;
namespace T = ConfigText;

// The argument is moved into higheffId, so the body uses the member and not the parameter.
HighEffectData::HighEffectData(std::string id) : higheffId(std::move(id)) {
  ConfigRow row = ConfigRow::Find("SysSkillHigheffVo", higheffId);
  if (!row) {
    Framework::CErrorMessageHelper::OpenErrorMessageView(Framework::CErrorMessageDefine::Error_InvalidHigheffID,
                                                         {engine::Variant(higheffId)});
    ClientLogger::Error("Error higheff_id=" + higheffId);
    // The object stays usable after a miss: it keeps the requested id, and the other fields have
    // their declared defaults.
    return;
  }
  perform_id = row.Text("perform_id");
  probability = row.Text("probability");
  higheff_trigger = row.Int("higheff_trigger");
  // Must be read before the "higheff_type" column below, because SetHighEffParam puts this id into
  // its error message.
  higheff_id = row.Text("higheff_id");
  if (row.Valid("target_type")) {
    row.Read("target_type", [this](const std::string& text) {
      auto v = StringUtils::GetStringValue(text, '|');
      targetCamp = T::Int(v[0]);
      // "1|2" gives camp 1 and tag 2; "1" alone gives camp 1 and tag 0.
      targetTag = v.size() > 1 ? T::Int(v[1]) : 0;
    });
  }
  if (row.Valid("effective_range")) {
    row.Read("effective_range", [this](const std::string& text) {
      auto v = StringUtils::GetStringValue(text, '|');
      rangeRadius = T::Float(v[0]);
      // A count left out means no limit: "3.5|2" gives radius 3.5, at most 2 targets and INT_MAX
      // triggers. If the whole column is not valid, both counts stay at 0 instead.
      maxNum = v.size() > 1 ? T::Truncated(v[1]) : INT_MAX;
      higheffTrigerCount = v.size() > 2 ? T::Truncated(v[2]) : INT_MAX;
    });
  }
  if (row.Valid("higheff_type")) {
    row.Read("higheff_type", [this](const std::string& text) {
      auto v = StringUtils::GetStringValue(text, '|');
      higheffType = T::Int(v[0]);
      // The whole list is passed, kind included, so that index 1 is the first value after the
      // kind.
      SetHighEffParam(higheffType, v);
    });
  }
  // "5,1.5" gives a cooldown of 5 and a delay of 1.5; a single number leaves the delay at 0.
  if (auto cd = row.Floats("cd_time", ',')) {
    cdTime = cd->empty() ? 0 : (*cd)[0];
    delayTime = cd->size() > 1 ? (*cd)[1] : 0;
  }
  // The same column was stored above as raw text; here it is split into its separate ids.
  performIds = row.List("perform_id");
  attachHighEffs = row.List("attach_higheff");
  attachBuffs = row.List("attach_buff");
  attachSelfHighEffs = row.List("attach_self_higheff");
  isAutoDestroy = row.Int("isAutoDestroy") != 0;
  damage_ids = row.List("damage_id");
  gain_type = row.Int("gain_type");
  conditions = row.IntArray("conditions");
}

namespace {

using HT = HighEffType;

// How the values after the kind fill the parameters.
enum class Layout {
  None, Str1, Num1, Num2, StrNum, WeiYi, BaoZha, GuangHuang, BornUnit, MoFaHuDun, Num3, ReBirth, Num4, Morph,
  Jump, PerformReplace, IntStrStr, Invisible, IntIntNum, SpawnerMonster, AddDataBag, GeDang,
};

// The minimum counts only values that the layout reads without a fallback; optional ones are left
// out of it.
struct KindLayout {
  Layout layout;
  size_t minimum;  // values needed after the kind
};

// Any integer may be passed, since the enumeration has a fixed underlying type. A number without a
// case reaches the default, which needs no values and fills nothing.
KindLayout LayoutOf(int32_t type) {
  switch (static_cast<HT>(type)) {
    case HT::YunXuan: case HT::WuDi: case HT::MoFaMianYi: case HT::DingShen: case HT::ChengMo: case HT::AddBuff:
    case HT::ClearAllBuff: case HT::ClearHalfBuff: case HT::Petrifaction: case HT::Occoecatio: case HT::Frozen:
    case HT::Charm: case HT::Taunt: case HT::AttackForTargetBuff: case HT::Chaos: case HT::Funeral: case HT::Fear:
    case HT::Temptation: case HT::ConjureSkill: case HT::Imprisonment: case HT::RemoveHighEff: case HT::FangYu:
    case HT::JingHua: case HT::QuSan:
      return {Layout::Str1, 1};
    case HT::JiFei: case HT::Repel: case HT::PlayEffectPerform: case HT::ScreenEffect: case HT::HuiGuangFanZhao:
    case HT::BackHome: case HT::StateEffect: case HT::Flyingkick:
      return {Layout::Num1, 1};
    case HT::JianShe: case HT::Tow: case HT::Growth: case HT::HookBack: case HT::ReplaceMaterial:
    case HT::BetweenSputter:
      return {Layout::Num2, 2};
    case HT::ShengMingHuDun: case HT::FanShang: case HT::XiXue: return {Layout::StrNum, 2};
    case HT::WeiYi: return {Layout::WeiYi, 2};
    case HT::BaoZha: return {Layout::BaoZha, 0};
    case HT::GuangHuang: return {Layout::GuangHuang, 0};
    case HT::BornUnit: return {Layout::BornUnit, 1};
    case HT::MoFaHuDun: return {Layout::MoFaHuDun, 2};
    case HT::ShakeCamera: return {Layout::Num3, 3};
    case HT::ReBirth: return {Layout::ReBirth, 1};
    case HT::AttackExtraDamage: return {Layout::Num4, 4};
    case HT::Morph: return {Layout::Morph, 2};
    case HT::Jump: return {Layout::Jump, 1};
    case HT::PerformReplace: return {Layout::PerformReplace, 3};
    case HT::PropertyReplace: case HT::AttackEffctReplace: case HT::Switch: return {Layout::IntStrStr, 3};
    case HT::Invisible: return {Layout::Invisible, 1};
    case HT::DoSkillEffAgain: case HT::ResidentProp: return {Layout::IntIntNum, 3};
    case HT::SpawnerMonster: return {Layout::SpawnerMonster, 5};
    case HT::AddDataBag: return {Layout::AddDataBag, 1};
    case HT::GeDang: return {Layout::GeDang, 2};
    default: return {Layout::None, 0};
  }
}

}  // namespace

void HighEffectData::SetHighEffParam(int32_t type, const std::vector<std::string>& param) {
  // The reset comes before the count check, so a kind with too few values ends with these five
  // numbers at 0 and both texts empty.
  param1 = param2 = param3 = param4 = param5 = 0;
  strParam1.clear();
  strParam2.clear();
  const KindLayout kind = LayoutOf(type);
  // The kind itself is not counted, and an empty list is handled apart because size() - 1 would
  // wrap around. For "12|3" one value is given where JianShe needs two, so the row is logged and
  // not filled.
  const size_t given = param.empty() ? 0 : param.size() - 1;
  if (given < kind.minimum) {
    ClientLogger::Error("SetHighEffParam Error : " + higheff_id);
    return;
  }
  // Value i (1-based, after the kind) as given, and read as a number or an integer.
  auto has = [&](size_t i) { return i <= given; };
  // text, num and integer index the list without a bounds check. They may be used only for
  // positions up to the layout's minimum or after has(i); numOr and intOr make that test
  // themselves.
  auto text = [&](size_t i) -> const std::string& { return param[i]; };
  auto num = [&](size_t i) { return T::Float(param[i]); };
  auto integer = [&](size_t i) { return static_cast<float>(T::Int(param[i])); };
  auto numOr = [&](size_t i, float fallback) { return has(i) ? num(i) : fallback; };
  auto intOr = [&](size_t i) { return has(i) ? integer(i) : 0.0f; };

  switch (kind.layout) {
    case Layout::None: break;
    case Layout::Str1: strParam1 = text(1); break;
    case Layout::Num1: param1 = num(1); break;
    case Layout::Num2: param1 = num(1); param2 = num(2); break;
    // The text comes first, so the number is value 2 but lands in param1.
    case Layout::StrNum: strParam1 = text(1); param1 = num(2); break;
    case Layout::WeiYi: param1 = num(1); param2 = num(2); param3 = numOr(3, 0); break;
    case Layout::BaoZha: strParam1 = has(1) ? text(1) : ""; break;
    case Layout::GuangHuang: {
      // The pointers let one loop fill six separate fields. "9|3|5" sets param1 to 3 and param2 to
      // 5, and the other four become 0.
      float* p[] = {&param1, &param2, &param3, &param4, &param5, &param6};
      for (size_t i = 1; i <= 6; ++i) *p[i - 1] = intOr(i);
      break;
    }
    // The first value goes to unit_id, and the others keep their position: value 2 is param2.
    // "15|10001" gives unit 10001 with param2 and param3 at 0, param4 at its fallback of 20 and
    // param5 at 0.
    case Layout::BornUnit:
      unit_id = text(1);
      param2 = intOr(2);
      param3 = intOr(3);
      param4 = numOr(4, 20);
      param5 = numOr(5, 0);
      break;
    // A missing third value becomes the text "[]" and not an empty string.
    case Layout::MoFaHuDun: param1 = num(1); param2 = num(2); strParam1 = has(3) ? text(3) : "[]"; break;
    case Layout::Num3: param1 = num(1); param2 = num(2); param3 = num(3); break;
    case Layout::ReBirth: param1 = num(1); param2 = numOr(2, 0); break;
    case Layout::Num4: param1 = num(1); param2 = num(2); param3 = num(3); param4 = num(4); break;
    case Layout::Morph: param1 = num(1); strParam1 = text(2); break;
    case Layout::Jump: param1 = integer(1); break;
    case Layout::PerformReplace:
      param1 = integer(1);
      param2 = integer(2);
      strParam1 = text(3);
      strParam2 = has(4) ? text(4) : "";
      break;
    case Layout::IntStrStr: param1 = integer(1); strParam1 = text(2); strParam2 = text(3); break;
    case Layout::Invisible: param1 = num(1); param2 = intOr(2); break;
    case Layout::IntIntNum: param1 = integer(1); param2 = integer(2); param3 = num(3); break;
    // The text in second place shifts the later numbers down by one: in "49|1|a|4|5|6" the values
    // 4, 5 and 6 go to param2, param3 and param4.
    case Layout::SpawnerMonster:
      param1 = integer(1);
      strParam1 = text(2);
      param2 = integer(3);
      param3 = integer(4);
      param4 = integer(5);
      break;
    case Layout::AddDataBag: param1 = integer(1); param2 = intOr(2); strParam1 = has(3) ? text(3) : ""; break;
    case Layout::GeDang: strParam1 = text(1); param1 = integer(2); break;
  }
}

}  // namespace OmbrelClient::Core::Model
