/*
 * Converts a skill's configuration row into typed fields and answers simple queries on them. The
 * constructor hands the row straight to Parse, which cuts compound texts at "|" and, for some
 * fields, at "," first. Action lists are distributed by SortActions into normal, critical and
 * friend lists. Afterwards GetHighEffects and GetBuffs select a stored list by skill phase, and
 * the two predicates classify the skill from its trigger and type.
 */
#include "config_data/SkillData.h"

#include "core/text/StringUtils.h"

namespace OmbrelClient::Core::Model {

using OmbrelClient::Utils::StringUtils;
namespace T = ConfigText;

namespace {

// Shared result for phases without a list. The getters return references, so it must outlive their
// calls and cannot be a local.
const TextList kNone;

// The values of one list item, cut at "|".
std::vector<std::string> Values(const std::string& item) { return T::Cut(item, '|'); }

// A flag item's second value: "1" sets, "0" clears, anything else leaves it.
void SetFlag(bool& flag, const std::string& value) {
  if (value == "1") flag = true;
  else if (value == "0") flag = false;
}

// Start or hit action items: one value goes to the first list; two values go
// to the list their first value names; every other item is dropped.
void SortActions(const std::vector<std::string>& items, std::vector<TextList*> lists) {
  // Every target list starts out present but empty, so a field whose items are all dropped differs
  // from an absent field, for which this function is not called.
  for (auto* list : lists) *list = std::vector<std::string>();
  for (const auto& item : items) {
    auto values = Values(item);
    if (values.size() == 1) {
      (*lists[0])->push_back(values[0]);
    } else if (values.size() == 2) {
      // List names count from 1. With two lists, "a" goes to the first, "2|b" puts b in the
      // second, and "3|c" matches nothing and is dropped.
      for (size_t i = 0; i < lists.size(); ++i)
        if (values[0] == std::to_string(i + 1)) (*lists[i])->push_back(values[1]);
    }
  }
}

}  // namespace

SkillData::SkillData(std::string skill_id, const ConfigRow& skill_vo) : skillId(std::move(skill_id)) {
  Parse(skill_vo);
}

void SkillData::Parse(const ConfigRow& row) {
  needTarget = row.Int("need_target") != 0;
  skill_limit = row.Text("skill_limit");
  skillMutexs = row.List("skill_mutex");

  if (row.Valid("guide_time")) {
    row.Read("guide_time", [this](const std::string& text) {
      auto v = Values(text);
      // A positive first value makes the next two mandatory: "1|3|0.5" gives a guide time of 3 and
      // an interval of 0.5. Otherwise the rest is not read, so a lone "0" is valid.
      if (T::Float(T::At(v, 0)) > 0) {
        isGuide = true;
        guideTime = T::Float(T::At(v, 1));
        guideInterval = T::Float(T::At(v, 2));
        if (v.size() >= 4) isShowGuideBar = T::Float(v[3]) != 0;
      } else {
        isGuide = false;
        guideTime = 0;
        guideInterval = 0;
      }
    });
  }

  cost_ids = row.List("cost");

  if (row.Valid("target_type")) {
    row.Read("target_type", [this](const std::string& text) {
      auto v = Values(text);
      targetCamp = T::Int(T::At(v, 0));
      // The tag falls back to 1, not 0, so "2" alone means camp 2, tag 1, logic 0.
      targetTag = v.size() > 1 ? T::Int(v[1]) : 1;
      targetLogic = v.size() > 2 ? T::Int(v[2]) : 0;
    });
  }

  if (row.Valid("effective_range")) {
    row.Read("effective_range", [this](const std::string& text) {
      auto items = StringUtils::GetStringValue(text, ',');
      auto range = [](const std::string& item, int32_t& type, float& r1, float& r2) {
        auto v = Values(item);
        type = T::Truncated(T::At(v, 0));
        r1 = v.size() > 1 ? T::Float(v[1]) : 0;
        r2 = v.size() > 2 ? T::Float(v[2]) : 0;
      };
      // The first item sets the effective range, which is then copied as the selection range until
      // a second item replaces it. Replacement is complete: with "1|5|2,3" the selection becomes
      // type 3 with both sizes 0, inheriting nothing from the first item.
      range(items[0], effectiveRangeType, effectRange1, effectRange2);
      selectRangeType = effectiveRangeType;
      selectRange1 = effectRange1;
      selectRange2 = effectRange2;
      if (items.size() > 1) range(items[1], selectRangeType, selectRange1, selectRange2);
    });
  }

  isAbsorbMp = false;
  isDiJianWoZeng = false;
  isCanMoveInSkillCastin = false;
  damageProbability = 100;
  // Relies on skillMutexs having been filled at the top of Parse. Kinds are compared as text, and
  // other kinds are skipped without needing a second value. For example, "1|50" sets
  // damageProbability to 50, replacing the default of 100 assigned above.
  if (skillMutexs) {
    row.Read("skill_mutex", [this](const std::string&) {
      for (const auto& item : *skillMutexs) {
        auto v = Values(item);
        const std::string& kind = v[0];
        if (kind == "1") damageProbability = static_cast<float>(T::Int(T::At(v, 1)));
        else if (kind == "2") SetFlag(isAbsorbMp, T::At(v, 1));
        else if (kind == "3") SetFlag(isDiJianWoZeng, T::At(v, 1));
        else if (kind == "4") SetFlag(isCanMoveInSkillCastin, T::At(v, 1));
      }
    });
  }

  ready_actions = row.List("ready_action_ids");
  if (auto items = row.List("start_action_ids")) SortActions(*items, {&start_actions, &crit_start_actions});

  if (row.Valid("skill_condition")) {
    row.Read("skill_condition", [this](const std::string& text) {
      auto v = Values(text);
      skillConditionType = T::Int(T::At(v, 0));
      // The number comes from the third position and the second is not read, so the text needs
      // three values: "2|0|30" gives type 2 and value 30.
      skillConditionValue = T::Float(T::At(v, 2));
    });
  }

  if (auto items = row.List("hit_action_ids"))
    SortActions(*items, {&hit_actions, &crit_hit_actions, &friend_hit_actions});

  end_actions = row.List("end_action_ids");
  init_higheff_ids = row.List("init_higheff_ids");
  start_higheff_ids = row.List("start_higheff_ids");
  hit_higheff_ids = row.List("hit_higheff_ids");

  hit_trigger_type = row.Int("hit_trigger_type");
  skill_type = row.Int("skill_type");
  max_num = row.Int("max_num");
  skill_logic_type = row.Int("skill_logic_type");
  distance = row.Float("distance");
  skill_index = row.Int("skill_index");
  skill_name = row.Text("skill_name");
  cd = row.Text("cd");
  skill_icon1 = row.Text("skill_icon1");
  skill_trigger = row.Int("skill_trigger");
  interrupt = row.Int("interrupt");
  skill_interval = row.Float("skill_interval");

  start_buff_ids = row.List("start_buff_ids");
  hit_buff_ids = row.List("hit_buff_ids");

  if (auto items = row.List("skill_phase")) {
    row.Read("skill_phase", [&](const std::string&) {
      // Phases are filled by position. An empty item sets its phase to 0, while a list shorter
      // than three leaves the later phases untouched.
      float* phases[] = {&castBefore, &castIn, &castEnd};
      for (size_t i = 0; i < 3 && i < items->size(); ++i) {
        const std::string& item = (*items)[i];
        *phases[i] = item.empty() ? 0 : T::Float(Values(item)[0]);
      }
    });
  }

  // Only the middle phase takes its interrupt rule from the row; the phases before and after it
  // are fixed to Force.
  interruptBefore = SkillInterruptType::Force;
  interruptEnd = SkillInterruptType::Force;
  interruptIn = static_cast<SkillInterruptType>(row.Int("interrupt"));

  hitTimes = row.Floats("hit_time", ',');
  damage_ids = row.List("damage_id");
}

// The reference points into this object, or to kNone for a phase not handled here, so callers must
// not keep it longer than the SkillData.
const TextList& SkillData::GetHighEffects(SkillPhrase phrase) const {
  switch (phrase) {
    case SkillPhrase::Start: return start_higheff_ids;
    case SkillPhrase::Hit: return hit_higheff_ids;
    case SkillPhrase::Init: return init_higheff_ids;
    default: return kNone;
  }
}

// Init has no buff list and yields kNone, unlike in GetHighEffects.
const TextList& SkillData::GetBuffs(SkillPhrase phrase) const {
  switch (phrase) {
    case SkillPhrase::Hit: return hit_buff_ids;
    case SkillPhrase::Start: return start_buff_ids;
    default: return kNone;
  }
}

// Not the opposite of IsAttack: a passive skill of another type is neither.
bool SkillData::IsInitiativeSkill() const {
  return skill_trigger != static_cast<int32_t>(SkillTrigger::Passive) &&
         skill_type != static_cast<int32_t>(SkillType::Attck);
}

bool SkillData::IsAttack() const { return skill_type == static_cast<int32_t>(SkillType::Attck); }

}  // namespace OmbrelClient::Core::Model
