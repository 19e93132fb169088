/*
 * Turns a unit's incoming skill hits, ready-made changes and buff damage ids into signed hit point
 * changes, losses negative and heals positive, and hands them to the action layer. A skill hit
 * fills the temporary modifier pools, runs a formula per damage record into sums per damage type,
 * lets the target's states and shield cut them, then shows, caches and sends the result.
 * Ready-made changes join at the last step; buff ids skip the arithmetic. The pools, the sums and
 * the current configuration record are members shared by these steps, so a hit must clear and
 * refill them before its formulas run.
 */
#include "units/DataChangeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "actions/ActionManager.h"
#include "config_data/ConfigRow.h"
#include "config_data/DamageData.h"
#include "config_data/DamageDataMgr.h"
#include "config_data/HeroDataTool.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "lua_api/LuaHelper.h"
#include "units/Entity.h"
#include "units/TagManager.h"

namespace OmbrelClient::Character {

namespace {

using Core::Model::ConfigRow;
using Core::Model::DamageData;
using Core::Model::DamageDataMgr;
using Core::Model::DamageFormulaType;
using Core::Model::DamageValueType;
using Message::EntityMessageManager;
using Message::EntityMessageType;
using Utils::StringUtils;
using T = DataChangeManager::TempAttrType;

// Kinds of floating number this arithmetic sends.
enum Font : int32_t { AttackLM = 1, BaoJi = 2, ZhiLiao = 3, Miss = 4, XiShou = 7 };

constexpr int32_t kPhysic = static_cast<int32_t>(DamageValueType::PhysicDamage);
constexpr int32_t kMagic = static_cast<int32_t>(DamageValueType::MagicDamage);

// The floating number's text, byte for byte what the JSON library dumps for
// {"battleFontType": font, "damage": damage} (the number as a double, in the
// library's shortest form), written without building a JSON document: it
// goes out on every hit.
std::string FontText(int32_t font, float damage) {
  // The float is widened before printing, so 0.1f goes out as 0.10000000149011612 and 5 as 5.0.
  // NaN and infinity have no JSON number form and become null.
  std::string text = "{\"battleFontType\":" + std::to_string(font) + ",\"damage\":";
  const double value = damage;
  if (!std::isfinite(value)) {
    text += "null";
  } else {
    char number[64];
    // The converter writes no terminating zero; the returned end pointer is what gives the length.
    const char* end = nlohmann::detail::to_chars(number, number + sizeof number, value);
    text.append(number, static_cast<size_t>(end - number));
  }
  text += '}';
  return text;
}

// A missing target sends the message under id 0 instead of dropping it.
void SendFont(const DataChangeManager::Unit& target, int32_t font, float damage) {
  EntityMessageManager::SendMsg(EntityMessageType::Entity_JumpFont, target ? target->unique_id : 0,
                                engine::Variant(FontText(font, damage)));
}

std::string NameOf(const DataChangeManager::Unit& unit) {
  engine::GameObject* go = unit ? unit->gameObject() : nullptr;
  return go ? go->name() : std::string();
}

// "value" of a row of the function coefficients.
ConfigRow Coefficient(const char* row) { return ConfigRow::Find("SysFunctionCoefficientVo", row); }
float ReadCritMultiplier() {
  ConfigRow row = Coefficient("1");
  return row ? row.Float("value") : 0.0f;
}
int32_t ReadTreatmentCoefficient() {
  ConfigRow row = Coefficient("2");
  return row ? row.Int("value") : 0;
}

// The value read(), or the error it raised, kept for the hit that needs it.
template <class F>
auto Capture(F&& read) -> ConfigCell<decltype(read())> {
  // Reading happens when the cast is resolved, but a bad cell must fail only in the hit that uses
  // it. The exception is therefore parked here, and ConfigCell::get() throws it again at the point
  // of use.
  ConfigCell<decltype(read())> cell;
  try {
    cell.value = read();
  } catch (...) {
    cell.error = std::current_exception();
  }
  return cell;
}

// The listed state ids of an add-effect row: a Lua array, or none when absent.
std::vector<int32_t> StateList(const ConfigRow& row, const char* field) {
  // An absent field means no condition, so it must be told apart before the array read.
  if (row.Get(field).isNull()) return {};
  return row.IntArray(field);
}

// True for no list or a first id of 0 or less; else whether the unit is in
// any listed state (ids outside the unit's slots count as not held).
bool CheckStates(const DataChangeManager::Unit& unit, const std::vector<int32_t>& states) {
  // The first id alone decides whether there is a condition: {0, 5} passes for any unit, even a
  // missing one, while {3, 7} needs a unit that is in state 3 or state 7.
  if (states.empty() || states.front() <= 0) return true;
  if (!unit) return false;
  for (int32_t id : states)
    if (id > 0 && id < kStateSlotCount && unit->In(static_cast<StateType>(id))) return true;
  return false;
}

// Takes a draw from the shared generator, so moving a call to it changes the results of the rolls
// after it.
float Spread() { return engine::Random::Range(0.95f, 1.05f); }

}  // namespace

// ---- temporary modifiers

void DataChangeManager::AddTempData(PoolType pool_type, int32_t key, float value) {
  // Modifiers on the same key add up: Mul entries of 0.1 and 0.2 act as one of 0.3, not as 1.1 x
  // 1.2. A new key starts at 0, and another pool type is ignored.
  if (pool_type == PoolType::Add) _temp_add_properties[key] += value;
  else if (pool_type == PoolType::Mul) _temp_mul_properties[key] += value;
}

float DataChangeManager::GetTempData(PoolType pool_type, int32_t key) const {
  const auto& pool = pool_type == PoolType::Mul ? _temp_mul_properties : _temp_add_properties;
  if (pool_type != PoolType::Add && pool_type != PoolType::Mul) return 0;
  auto it = pool.find(key);
  return it == pool.end() ? 0.0f : it->second;
}

void DataChangeManager::ClearTempData() {
  _temp_add_properties.clear();
  _temp_mul_properties.clear();
}

// The noted reflection losses are not touched here; ClearSkillLosses drops those.
void DataChangeManager::OnStop() {
  ClearData();
  ClearTempData();
}

// Picks the base from the caster, the target or the configuration, then applies the pools. With
// attack 200, Mul 0.1 and Add 30 the result is 1.1 x 200 + 30 = 250. A missing base unit returns 0
// before the pools are looked at, so a flat bonus does not count for it either.
float DataChangeManager::GetProperty(const Unit& target, const Unit& caster, TempAttrType key) const {
  float base = 0;
  switch (key) {
    case T::CritProp: if (!caster) return 0; base = caster->crit_prop(); break;
    case T::CritMag: base = CritMultiplier(); break;
    case T::UnCritProp: if (!target) return 0; base = target->un_crit_prop(); break;
    case T::HitProp: if (!caster) return 0; base = caster->hit_prop(); break;
    case T::DodgeProp: if (!target) return 0; base = target->dodge_prop(); break;
    case T::DefenseP: if (!target) return 0; base = target->defense_p(); break;
    case T::DefenseM: if (!target) return 0; base = target->defense_m(); break;
    case T::DamageB: if (!caster) return 0; base = caster->damage_b(); break;
    case T::DamageR: if (!target) return 0; base = target->damage_r(); break;
    case T::AttackSpeed:
      if (!caster) return 0;
      // Within a skill hit the speed comes from the cast's record, which remembers it for the
      // other targets; elsewhere it is looked up anew.
      base = hit_ ? hit_->ConfigAttackSpeed(caster) : Core::Model::HeroDataTool::GetConfigAttackSpeed(caster);
      break;
    case T::Attack: if (!caster) return 0; base = static_cast<float>(caster->attack()); break;
    default: return 0;
  }
  // Without modifiers (most hits) the pools give (1 + 0) x base + 0.
  if (_temp_mul_properties.empty() && _temp_add_properties.empty()) return base + 0.0f;
  const int32_t k = static_cast<int32_t>(key);
  return (1 + GetTempData(PoolType::Mul, k)) * base + GetTempData(PoolType::Add, k);
}

// Old modifiers go even when the skill id is empty, so the pools then end up empty.
void DataChangeManager::doCalculteTempData(const Unit& target, const Unit& caster, const std::string& skillId) {
  ClearTempData();
  if (skillId.empty()) return;
  // An empty list, not an absent one: Resolve returns null for absent ids, and the record is
  // dereferenced on the next line.
  auto hit = SkillHit::Resolve(skillId, std::vector<std::string>{});
  ApplyAddEffects(target, caster, *hit);
}

// A row that fails a condition is skipped alone and the later rows still count. The cells are
// opened in the order level, caster states, target states, type, so a malformed cell raises its
// error only if the row got past the checks before it.
void DataChangeManager::ApplyAddEffects(const Unit& target, const Unit& caster, const SkillHit& hit) {
  for (const SkillHit::AddEffect& row : hit.addEffects) {
    const std::string& id = row.id;
    const int32_t level = row.level.get();
    // Level 0 asks for nothing. A missing caster counts as 0, so a row of level 3 is refused for
    // it just as for a caster whose jinjie is 2.
    if (level != 0 && level > (caster ? caster->jinjie : 0)) {
      ClientLogger::Warn(NameOf(caster) + " 不可以附加 " + id + " 效果，需要进阶等级 " + std::to_string(level));
      continue;
    }
    if (!CheckStates(caster, row.state1.get())) {
      ClientLogger::Warn(NameOf(caster) + " 不可以附加 " + id + " 效果，不满足施法者状态");
      continue;
    }
    if (!CheckStates(target, row.state2.get())) {
      ClientLogger::Warn(NameOf(caster) + " 不可以附加 " + id + " 效果，不满足目标状态");
      continue;
    }
    if (!row.hasType) continue;
    const SkillHit::AddEffect::Modifier& m = row.type.get();
    // A type text with fewer than two parts parses to an invalid modifier and adds nothing.
    if (!m.valid) continue;
    AddTempData(m.mul ? PoolType::Mul : PoolType::Add, m.key, m.value);
  }
}

// ---- the resolved configuration of a cast

std::shared_ptr<const DataChangeManager::SkillHit> DataChangeManager::SkillHit::Resolve(const std::string& skillId,
                                                                                      const IdList& damage_ids) {
  // Absent ids give no record at all, while an empty list gives one without damage records whose
  // add-effects are still read.
  if (!damage_ids) return nullptr;
  auto hit = std::make_shared<SkillHit>();
  hit->skillId = skillId;
  hit->damage_ids = std::make_shared<std::vector<std::string>>(*damage_ids);
  // An id without data may leave a null entry here; CalculateSkillDamage steps over those.
  for (const std::string& id : *damage_ids) hit->records.push_back(DamageDataMgr::Instance()->GetVo(id));
  if (skillId.empty()) return hit;
  ConfigRow skill = ConfigRow::Find("SysSkillMainVo", skillId);
  if (!skill || !skill.Valid("skill_addeffect")) return hit;
  for (const std::string& id : StringUtils::Split(skill.Text("skill_addeffect"), ',')) {
    ConfigRow row = ConfigRow::Find("SysSkillAddeffectVo", id);
    if (!row) continue;
    AddEffect e;
    e.id = id;
    // The captures run at once, inside this loop turn, so holding the row by reference is fine.
    e.level = Capture([&] { return row.Int("level"); });
    e.state1 = Capture([&] { return StateList(row, "state1"); });
    e.state2 = Capture([&] { return StateList(row, "state2"); });
    e.hasType = row.Valid("type");
    if (e.hasType)
      e.type = Capture([&] {
        // The text is cut at '|' into key, amount and an optional flag, where 1 selects the Mul
        // pool. "11|0.2|1" raises Attack (key 11) by 20 percent; "11|50" adds a flat 50.
        return row.Read("type", [](const std::string& text) {
          namespace C = Core::Model::ConfigText;
          const std::vector<std::string> parts = C::Cut(text, '|');
          AddEffect::Modifier out;
          if (parts.size() < 2) return out;
          out = {true, parts.size() > 2 && C::Int(parts[2]) == 1, C::Int(parts[0]), C::Float(parts[1])};
          return out;
        });
      });
    hit->addEffects.push_back(std::move(e));
  }
  return hit;
}

float DataChangeManager::SkillHit::CritMultiplier() const {
  // The outcome is kept whether it is a value or an error, so a bad row is read once and raises
  // the same error for later crits of the cast.
  if (!crit_) crit_ = Capture(ReadCritMultiplier);
  return crit_->get();
}

int32_t DataChangeManager::SkillHit::TreatmentCoefficient() const {
  if (!treatment_) treatment_ = Capture(ReadTreatmentCoefficient);
  return treatment_->get();
}

float DataChangeManager::SkillHit::ConfigAttackSpeed(const Unit& caster) const {
  // One pair is remembered, so a different caster replaces it. The speed is fetched before either
  // member changes: if the lookup throws, the old pair still matches.
  if (!speed_ || !(speedOf_ == caster)) {
    speed_ = Core::Model::HeroDataTool::GetConfigAttackSpeed(caster);
    speedOf_ = caster;
  }
  return *speed_;
}

float DataChangeManager::CritMultiplier() const { return hit_ ? hit_->CritMultiplier() : ReadCritMultiplier(); }

// ---- rolls

float DataChangeManager::GetCritProp(float chance, bool& crit) const {
  // A chance of 1 or more, or of 0 or less, is settled without a draw, which keeps the generator's
  // sequence for the rolls that follow. The multiplier is read only after a crit, so a bad
  // coefficient row cannot fail a normal hit.
  if (chance >= 1 || (chance > 0 && chance >= engine::Random::Range(0.0f, 1.0f))) {
    crit = true;
    return CritMultiplier();
  }
  return 1;
}

// Hit rate 0.9 against dodge 0.2 leaves a 0.7 chance to land; crit chance is formed by the same
// kind of subtraction. The crit roll takes place only after a landed hit. On a miss the returned 1
// has no meaning, and callers must test miss first.
float DataChangeManager::GetTableValue(const Unit& target, const Unit& caster, bool& miss, bool& crit) {
  miss = true;
  crit = false;
  const float chance = GetProperty(target, caster, T::HitProp) - GetProperty(target, caster, T::DodgeProp);
  const bool hit = chance >= 1 || (chance > 0 && chance >= engine::Random::Range(0.0f, 1.0f));
  if (!hit) return 1;
  miss = false;
  return GetCritProp(GetProperty(target, caster, T::CritProp) - GetProperty(target, caster, T::UnCritProp), crit);
}

float DataChangeManager::GetTreamentCritValue(const Unit& caster, bool& crit) {
  const int32_t coefficient = hit_ ? hit_->TreatmentCoefficient() : ReadTreatmentCoefficient();
  // The crit rate is taken directly from the caster, not through GetProperty, so neither temporary
  // modifiers nor the target's crit resistance affect a heal's crit. Without a caster the chance
  // is 0 and nothing is drawn.
  const float chance = static_cast<float>(coefficient / 10000) * (caster ? caster->crit_prop() : 0.0f);
  return GetCritProp(chance, crit);
}

// ---- formulas

float DataChangeManager::AttackSpeedDivisor(const Unit& target, const Unit& caster) const {
  // The pools count here, so an add-effect with a Mul of -1 can also bring the speed to 0.
  const float spd = GetProperty(target, caster, T::AttackSpeed);
  if (spd != 0) return spd;
  // A zero speed would make the attack term infinite or NaN: the hit is
  // computed as at speed 1 and the configuration is reported.
  ClientLogger::Error(NameOf(caster) + " GetAttackDamage Error : atk_speed 0 of " + (caster ? caster->npc_id : ""));
  return 1;
}

// A raw 100 with a job rate of 0.2 and a ratio of 1 becomes 120. The lower bound makes a landed
// hit cost at least 1, also when raw stayed 0 because the damage type is neither physical nor
// magic.
float DataChangeManager::FinishDamage(float raw, const Unit& target, const Unit& caster) {
  const std::string none;
  const float job = DamageDataMgr::Instance()->GetJobRest(caster ? caster->job : none, target ? target->job : none);
  const float ratio = Framework::LuaHelper::GetSpecialDamageRatio(target, caster);
  return Entity::Clamp(raw * (1 + job) * ratio, 1, std::numeric_limits<float>::max());
}

float DataChangeManager::GetAttackDamage(const Unit& target, const Unit& caster, const DamageData& data, bool& miss,
                                         bool& crit) {
  if (!data.IsAttackDamage()) {
    ClientLogger::Error(" GetAttackDamage Error : 类型不匹配!!" + std::to_string(data.formulaType));
    miss = true;
    return 0;
  }
  // The hit and crit rolls come before Spread(), and a miss leaves before the spread is drawn; the
  // order of draws depends on both.
  const float mult = GetTableValue(target, caster, miss, crit);
  if (miss) return 0;
  const int32_t type = data.damage_type();
  const float atk = GetProperty(target, caster, T::Attack);
  const float def = GetProperty(target, caster, type == kPhysic ? T::DefenseP : T::DefenseM);
  const float spd = AttackSpeedDivisor(target, caster);
  const float B = GetProperty(target, caster, T::DamageB), R = GetProperty(target, caster, T::DamageR);
  const float r = Spread();
  float raw = 0;
  if (type == kPhysic || type == kMagic) {
    // The growth values are added once, without a level. Value 10, factor 0.5 and no growth, with
    // attack 200, defence 50 and speed 1.5, give 10 + 0.5 x 100 = 60. A crit multiplier of 2 makes
    // 120, and bonus 0.2 against reduction 0.1 makes 132, at a spread of 1.
    raw = (1 + B - R) * (mult * (r * ((data.damage_value() + data.damage_grow_value()) +
                                      (data.damage_factor() + data.damage_grow_factor()) * ((atk - def) / spd))));
    // A defence above the attack would turn the term negative, which the caller's sign change
    // would make a heal. The floor is 5 percent of attack, 10 for attack 200, applied before the
    // job and special ratios.
    raw = std::max(raw, atk * 0.05f);
  }
  return FinishDamage(raw, target, caster);
}

float DataChangeManager::GetSkillDamage(const Unit& target, const Unit& caster, const DamageData& data,
                                        int32_t skill_level, bool& miss, bool& crit) {
  // Unlike GetAttackDamage, this refusal leaves miss and crit as the caller set them.
  if (!data.IsSkillDamage()) {
    ClientLogger::Warn(NameOf(target) + " " + std::to_string(data.damageId) + " 非技能伤害!");
    return 0;
  }
  const float mult = GetTableValue(target, caster, miss, crit);
  if (miss) return 0;
  const int32_t type = data.damage_type();
  const float L = static_cast<float>(skill_level);
  const float atk = GetProperty(target, caster, T::Attack);
  const float def = GetProperty(target, caster, type == kPhysic ? T::DefenseP : T::DefenseM);
  const float B = GetProperty(target, caster, T::DamageB), R = GetProperty(target, caster, T::DamageR);
  const float r = Spread();
  float raw = 0;
  if (type == kPhysic || type == kMagic) {
    // Growth is multiplied by the skill level and attack speed plays no part. At level 3, value 20
    // growing by 5 gives 35, and factor 0.5 growing by 0.1 gives 0.8; with attack 200 and defence
    // 50 the sum is 35 + 150 x 0.8 = 155 before spread, crit and bonus.
    raw = (1 + B - R) * (r *
                         (data.damage_value() + L * data.damage_grow_value() +
                          (atk - def) * (data.damage_factor() + L * data.damage_grow_factor())) *
                         mult);
    raw = std::max(raw, atk * 0.05f);
  }
  return FinishDamage(raw, target, caster);
}

float DataChangeManager::GetSkillTreatment(const Unit& target, const Unit& caster, const DamageData& data,
                                           bool& crit, int32_t skill_level) {
  if (!data.IsTreatment()) {
    ClientLogger::Error(" GetSkillTreatment Error : 类型不匹配!!" + std::to_string(data.formulaType));
    return 0;
  }
  crit = false;
  const float mult = GetTreamentCritValue(caster, crit);
  const float L = static_cast<float>(skill_level);
  const float atk = GetProperty(target, caster, T::Attack);
  const float B = GetProperty(target, caster, T::DamageB), R = GetProperty(target, caster, T::DamageR);
  const float r = Spread();
  // A heal ignores defence and skips both the floor and FinishDamage. With attack 200 at level 2,
  // factor 0.5 growing by 0.1 and value 10 growing by 5 give 200 x 0.7 + 20 = 160 before the other
  // multipliers.
  return (1 + B - R) * (mult * (r * (atk * (data.damage_factor() + L * data.damage_grow_factor()) +
                                     (data.damage_value() + L * data.damage_grow_value()))));
}

// ---- sums, cuts and the final step

void DataChangeManager::AddDamageHP(int32_t damageType, float value) {
  // A record's NaN (a heal of infinite bonus against infinite reduction) adds
  // nothing; an infinite one counts as the largest float.
  value = Entity::Bounded(value);
  // Misses arrive as 0 and must not open an entry, since an entry for a blocking target later
  // sends a block message.
  if (value == 0) return;
  for (auto& [type, sum] : damage_values)
    if (type == damageType) {
      // Heals and losses of the same type net out here: +30 and -50 leave -20, and the shield then
      // sees just that remainder.
      sum = Entity::Bounded(sum + value);
      return;
    }
  damage_values.emplace_back(damageType, value);
}

void DataChangeManager::CalculateSkillDamage(const Unit& target, const Unit& caster, const SkillHit& hit,
                                             int32_t skill_level, bool& crit, bool& miss) {
  crit = false;
  miss = false;
  if (!target) return;
  // Records run in id order and share the two flags, so a later roll overwrites an earlier one and
  // the last values go on to the cut and the final step.
  for (const auto& vo : hit.records) {
    if (!vo) continue;
    float value;
    switch (static_cast<DamageFormulaType>(vo->formulaType)) {
      case DamageFormulaType::Treatment: value = GetSkillTreatment(target, caster, *vo, crit, skill_level); break;
      // The damage formulas return positive amounts; the minus here makes them losses, while a
      // heal keeps its sign.
      case DamageFormulaType::Skill: value = -GetSkillDamage(target, caster, *vo, skill_level, miss, crit); break;
      case DamageFormulaType::Attack: value = -GetAttackDamage(target, caster, *vo, miss, crit); break;
      default: continue;
    }
    AddDamageHP(vo->damage_type(), value);
  }
}

// Defence stance is tested first and drops the entry silently; a block also announces itself, once
// per entry. The target must not be null.
bool DataChangeManager::doExcuteSpecialState(const Unit& target) {
  if (target->In(StateType::FangYu)) return true;
  if (target->In(StateType::GeDang)) {
    EntityMessageManager::SendMsg(EntityMessageType::Entity_GeDang, target->unique_id, engine::Variant());
    return true;
  }
  return false;
}

// Returns what gets through the shield. A shield of 100 against -30 keeps 70 and returns 0; one of
// 20 against -50 is emptied and returns -30. Heals pass unchanged.
float DataChangeManager::doExcuteHuDun(const Unit& target, float value) {
  if (value >= 0 || !target->In(StateType::ShengMingHuDun)) return value;
  const float shield = target->GetCachedData(CachedDataType::ShengMingHuDun);
  if (shield + value >= 0) {
    SendFont(target, XiShou, value);
    target->SetCachedData(CachedDataType::ShengMingHuDun, shield + value);
    return 0;
  }
  SendFont(target, XiShou, shield);
  target->SetCachedData(CachedDataType::ShengMingHuDun, 0);
  return shield + value;
}

float DataChangeManager::CalculateSkillDamageCut(const Unit& target, bool miss) {
  float final_damage = 0;
  if (miss || !target) return final_damage;
  for (auto& [type, value] : damage_values) {
    // Runs before the sign is looked at, so a stance or block drops heals as well as losses.
    if (doExcuteSpecialState(target)) continue;
    if (type == kMagic && (!TagManager::IsCharacterTarget(target->gameObject()) || target->isHome())) {
      value = 0;  // no magic damage on buildings and items
      continue;
    }
    // Entries are cut in order of first insertion, and what the shield has left after one type
    // serves the next. Other damage types bypass it.
    if (type == kPhysic || type == kMagic) value = doExcuteHuDun(target, value);
    final_damage = Entity::Bounded(final_damage + value);
  }
  return final_damage;
}

float DataChangeManager::doSkillFinalDamage(const Unit& target, const Unit& caster, float final_damage, bool crit,
                                            bool miss, bool save) {
  if (!target) return final_damage;
  // Comes before the number and the caches, so an invincible target shows nothing and keeps its
  // last cached damage. Heals go on.
  if (final_damage < 0 && target->In(StateType::WuDi)) return 0;
  if (miss) {
    SendFont(target, Miss, 0);
    return final_damage;
  }
  // The change as the hit points can take it: up to the maximum, down to 0.
  const float hp = target->hp(), hpMax = target->hp_max();
  // This limited copy only decides whether a number appears; the number, the caches and the result
  // use the full change. A heal of 50 at full hit points shows nothing, while -50 on a unit with
  // 30 left still shows -50.
  float shown = final_damage;
  if (hp + shown >= hpMax) shown = hpMax - hp;
  if (hp + shown <= 0) shown = -hp;
  if (shown != 0) SendFont(target, final_damage < 0 ? (crit ? BaoJi : AttackLM) : ZhiLiao, final_damage);
  if (save) {
    if (caster) caster->SetCachedData(CachedDataType::AttackDamage, final_damage);
    target->SetCachedData(CachedDataType::HitDamage, final_damage);
  }
  return final_damage;
}

// ---- entry points

namespace {
// A late hit on a unit that went back to its pool (or whose object is gone)
// computes, shows and applies nothing.
bool InPlay(const engine::Ref<Entity>& target) { return target && target->IsInPlay(); }
}  // namespace

float DataChangeManager::doSkillWoundAction(const Unit& caster, const std::string& skillId, const IdList& damage_ids,
                                            int32_t skill_level) {
  // Tested before Resolve, so a hit on a unit out of play reads no configuration.
  if (!damage_ids || !InPlay(self())) return 0;
  return doSkillWoundAction(caster, SkillHit::Resolve(skillId, damage_ids), skill_level);
}

float DataChangeManager::doSkillWoundAction(const Unit& caster, const std::shared_ptr<const SkillHit>& hit,
                                            int32_t skill_level) {
  if (!hit) return 0;
  const Unit target = self();
  if (!InPlay(target)) return 0;
  // The record for this hit's formulas; a hit started from inside this one
  // (through the wound's messages) restores it when it ends.
  struct Current {
    // The slot refers to the member while previous copies its value before the assignment below.
    // Being a destructor, the restore also happens when a malformed row throws out of the hit.
    const SkillHit*& slot;
    const SkillHit* previous;
    ~Current() { slot = previous; }
  } current{hit_, hit_};
  // A plain pointer: the caller's shared record has to outlive this call.
  hit_ = hit.get();
  // Leftovers of the last hit are dropped at the start, not at the end, so the sums and modifiers
  // stay readable after a hit. The add-effects must then be applied before the formulas, which
  // read them through GetProperty.
  ClearData();
  ClearTempData();
  if (!hit->skillId.empty()) ApplyAddEffects(target, caster, *hit);
  bool crit = false, miss = false;
  CalculateSkillDamage(target, caster, *hit, skill_level, crit, miss);
  float final_damage = CalculateSkillDamageCut(target, miss);
  final_damage = doSkillFinalDamage(target, caster, final_damage, crit, miss, true);
  // A reflecting unit notes the loss its wound message will carry.
  if (final_damage < 0 && target->isLive() && target->In(StateType::FanShang)) {
    // Noted before the wound action goes out, so the entry is there when its message is answered.
    // At the limit the oldest entry makes room.
    if (skill_losses_.size() >= kMaxSkillLosses) skill_losses_.pop_front();
    // TakeSkillLoss compares exact text, so this key must be formed the same way as the damage
    // text of the wound message.
    skill_losses_.emplace_back(engine::Variant(Entity::Bounded(final_damage)).ToString(), final_damage);
  }
  // The record's ids are shared by every wound of the cast; nothing changes them.
  ActionManager::Wound(target, caster, final_damage, hit->damage_ids, hit->skillId, true);
  // A hit that ended at 0, through a miss or a full shield, still gets its wound action and this
  // update.
  ActionManager::DataUpdate(caster);
  return final_damage;
}

std::optional<float> DataChangeManager::TakeSkillLoss(const std::string& damageText) {
  for (auto it = skill_losses_.begin(); it != skill_losses_.end(); ++it) {
    if (it->first != damageText) continue;
    const float loss = it->second;
    // The loss is copied first because erasing ends the iterator's validity. With "-10", "-25" and
    // "-40" noted, taking "-25" leaves just "-40"; a text that is not found leaves the list as it
    // was.
    skill_losses_.erase(skill_losses_.begin(), it + 1);
    return loss;
  }
  return std::nullopt;
}

// Stance, block and shield are not consulted here. The wound action carries no ids and an empty
// skill id, and goes out even when invincibility has reduced the change to 0.
void DataChangeManager::doWoundAction(float final_damage, const Unit& caster) {
  const Unit target = self();
  if (!InPlay(target)) return;
  final_damage = Entity::Bounded(final_damage);
  final_damage = doSkillFinalDamage(target, caster, final_damage, false, false, false);
  ActionManager::Wound(target, caster, final_damage, nullptr, std::string(), true);
  ActionManager::DataUpdate(caster);
}

void DataChangeManager::doBuffWoundAction(const IdList& damage_ids, int32_t, const Unit& caster, bool isReverse) {
  if (!damage_ids || !InPlay(self())) return;
  // Passes a pointer to the list inside the caller's optional, hence the test for absent ids
  // above. No roll, modifier or sum of this class takes part.
  ActionManager::BuffChange(self(), caster, &*damage_ids, isReverse, true);
  ActionManager::DataUpdate(caster);
}

void DataChangeManager::doBuffWoundAction(const std::string& damage_id, int32_t, const Unit& caster, bool isReverse) {
  if (!StringUtils::CheckValid(damage_id) || !InPlay(self())) return;
  ActionManager::BuffChange(self(), caster, damage_id, isReverse, true);
  ActionManager::DataUpdate(caster);
}

}  // namespace OmbrelClient::Character
