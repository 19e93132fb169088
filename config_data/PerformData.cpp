/*
 * Turns one configuration row into typed fields. The constructor looks the row up by id, and only
 * a found row reaches Parse, which reads it field by field. Texts with several values are cut into
 * parts inside row.Read callbacks, and the leading part decides how the rest is used:
 * GetActionType maps the animation word, and GetPerformParam interprets the numbers after the
 * effect kind. Options from "extra_param" come last and override defaults that Parse has just
 * assigned.
 */
#include "config_data/PerformData.h"

#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"

namespace OmbrelClient::Core::Model {

using OmbrelClient::Utils::StringUtils;
namespace T = ConfigText;

namespace {

// Blanks removed, brackets stripped, split at "|" and ":".
std::vector<std::string> VoValues(const std::string& text) { return StringUtils::SplitVoString(text, "|"); }

// Option values "1" set and "0" clear; any other value leaves the flag.
void SetFlag(bool& flag, const std::string& value) {
  if (value == "1") flag = true;
  else if (value == "0") flag = false;
}

}  // namespace

// The lookup uses the member performId because the parameter has already been moved from. A
// missing row returns before Parse, so endPerformId stays without a value, whereas a parsed row
// without option 1 gets "[]".
PerformData::PerformData(std::string performid) : performId(std::move(performid)) {
  ConfigRow row = ConfigRow::Find("SysSkillPerformVo", performId);
  if (!row) {
    ClientLogger::Error("Error performID=" + performId);
    return;
  }
  Parse(row);
}

int32_t PerformData::GetActionType(const std::optional<std::string>& action) {
  if (!action) return 0;
  if (*action == "attack") return static_cast<int32_t>(AnimationType::ComboAttack);
  if (*action == "skill") return static_cast<int32_t>(AnimationType::Conjure);
  if (*action == "stun") return static_cast<int32_t>(AnimationType::HitStun);
  if (*action == "def") return static_cast<int32_t>(AnimationType::Defense);
  return 0;
}

// Reads effect_type to choose the layout, so the caller must set that field first; Parse does so
// just before the call. All three parameters are zeroed up front because several kinds fill only
// one or two. For example, "9|1.5" gives 1.5, 60 and 2, while "3|4" gives 4, 1 and 0.
void PerformData::GetPerformParam(const std::vector<std::string>& types) {
  effectParam1 = effectParam2 = effectParam3 = 0;
  // Value i after the kind: required, or a fallback when absent.
  auto required = [&](size_t i) { return T::Float(T::At(types, i)); };
  // The fallback covers only an absent value; one that is present but not a number still raises,
  // as in "2|x".
  auto orElse = [&](size_t i, float fallback) { return i < types.size() ? T::Float(types[i]) : fallback; };
  switch (static_cast<PerformType>(effect_type)) {
    case PerformType::Missile:
      effectParam1 = orElse(1, 1);
      effectParam2 = orElse(2, 0);
      effectParam3 = orElse(3, 0);
      break;
    case PerformType::Link:
      effectParam1 = orElse(1, 1);
      effectParam2 = orElse(2, 1);
      break;
    case PerformType::Bullet:
      effectParam1 = required(1);
      effectParam2 = orElse(2, 0);
      effectParam3 = orElse(3, 0);
      break;
    case PerformType::Sputtering: effectParam1 = required(1); break;
    case PerformType::Parabola:
      effectParam1 = orElse(1, 60);
      effectParam2 = orElse(2, 0);
      break;
    case PerformType::MissileBomb:
      effectParam1 = required(1);
      effectParam2 = orElse(2, 60);
      effectParam3 = orElse(3, 2);
      break;
    case PerformType::Bomb:
    case PerformType::ChongZhuang:
      effectParam1 = orElse(1, 0);
      effectParam2 = orElse(2, 0);
      break;
    case PerformType::Hit: effectParam1 = orElse(1, 0); break;
    case PerformType::Darts: effectParam1 = orElse(1, 2); break;
    // Kinds without a case ignore whatever follows them: "1|5|5" leaves all three parameters at 0.
    default: break;
  }
}

void PerformData::Parse(const ConfigRow& row) {
  effect_id = row.Text("effect_id");

  action_id = row.Text("action_id");
  if (row.Valid("action_id")) {
    row.Read("action_id", [this](const std::string& text) {
      auto v = StringUtils::GetStringValue(text, '_');
      // The word before the first "_" picks the type and the numbers after it are indexes:
      // "skill_1_2_3" gives Conjure, action_index 1 and the list 1, 2, 3. An unknown word does not
      // stop the indexes from being read, so "victory_1" has type 0 and index 1.
      action_type = GetActionType(v[0]);
      action_index = v.size() > 1 ? T::Int(v[1]) : 0;
      if (v.size() > 1) {
        // The list is created only when an index exists, so a plain "skill" leaves action_indexs
        // without a value instead of empty.
        action_indexs = std::vector<int32_t>();
        for (size_t i = 1; i < v.size(); ++i) action_indexs->push_back(T::Int(v[i]));
      }
    });
  }

  if (row.Valid("effect_type")) {
    row.Read("effect_type", [this](const std::string& text) {
      auto v = VoValues(text);
      effect_type = T::Int(T::At(v, 0));
      GetPerformParam(v);
    });
  }

  action_delay = row.Float("action_delay");
  action_time = row.Float("action_time");
  body_dispear = row.Int("body_dispear") == 1;
  body_dissolve = row.Int("body_dissolve") == 1;
  body_destroy = row.Int("body_destroy") == 1;
  effect_pos_type = row.Int("effect_pos_type");
  effect_anchor = row.Int("effect_anchor");
  effect_speed = row.Float("effect_speed");
  effect_time = row.Float("effect_time");

  if (row.Valid("use_collider")) {
    row.Read("use_collider", [this](const std::string& text) {
      auto v = VoValues(text);
      // Only a first value of 1 turns the collider on, but the range values after it are read
      // either way. Missing ones become 0: "1|3" gives range type 3 with both parameters 0.
      useCollider = T::Int(T::At(v, 0)) == 1;
      colliderRangeType = v.size() > 1 ? T::Int(v[1]) : 0;
      colliderParam1 = v.size() > 2 ? T::Float(v[2]) : 0;
      colliderParam2 = v.size() > 3 ? T::Float(v[3]) : 0;
    });
  }

  effect_pos_offset = row.Floats("effect_pos_offset", '|');
  effect_rotation_offset = row.Floats("effect_rotation_offset", '|');
  auto copy = [](const FloatList& from, float& x, float& y, float& z) {
    if (!from) return;
    float* to[] = {&x, &y, &z};
    // A list shorter than three leaves the remaining axes at their initial 0, and entries past the
    // third are not copied.
    for (size_t i = 0; i < 3 && i < from->size(); ++i) *to[i] = (*from)[i];
  };
  copy(effect_pos_offset, offset_x, offset_y, offset_z);
  copy(effect_rotation_offset, offset_rx, offset_ry, offset_rz);

  effect_delay = row.Float("effect_delay");

  endPerformId = "[]";
  isBeInterruptThenDestroy = isDeadThenDestroy = isUseCasterRot = isUsePool = isEndAction = isDamageColliderFollow =
      true;
  particleClose_time = 0;
  isCloneDmage = false;
  isLoopSound = false;

  if (auto items = row.List("extra_param")) {
    row.Read("extra_param", [&](const std::string&) {
      for (const auto& item : *items) {
        if (!StringUtils::CheckValid(item)) continue;
        auto v = VoValues(item);
        const int32_t option = T::Int(T::At(v, 0));
        // The value is read before the switch, so even an option that changes nothing, such as 7,
        // must carry one or the row fails.
        const std::string& value = T::At(v, 1);
        switch (option) {
          case 1: endPerformId = value; break;
          case 2: SetFlag(isBeInterruptThenDestroy, value); break;
          case 3: SetFlag(isUseCasterRot, value); break;
          case 4: SetFlag(isDeadThenDestroy, value); break;
          case 5: SetFlag(isUsePool, value); break;
          case 6: particleClose_time = T::Float(value); break;
          case 8: SetFlag(isCloneDmage, value); break;
          case 9: SetFlag(isEndAction, value); break;
          case 10: SetFlag(isLoopSound, value); break;
          case 11: SetFlag(isDamageColliderFollow, value); break;
          default: break;  // 7 and unknown options change nothing
        }
      }
    });
  }
}

}  // namespace OmbrelClient::Core::Model
