#pragma once
// DataChangeManager: the combat arithmetic of the hits on its own unit (the
// target). A skill hit (doSkillWoundAction, called by the skill code once per
// target) rebuilds the skill's temporary modifiers, rolls hit, crit and spread
// per damage record and sums the signed results per damage type; the target's
// defence stance, block, the magic rule for non-characters and the life
// shield cut the sums; invincibility drops a loss; the floating number and
// the cached last damages follow; a wound action applies the result. Buff and
// effect damage ids go to a data-change action; a ready-made change (life
// steal, reflection) goes through the final step to a wound action. While
// its unit reflects (FanShang), each skill-hit loss is also noted for the
// reflection, which answers only those (effects/ProtectiveHighEffActions).
//
// Every roll is a float draw of the engine's one shared generator
// (engine::Random), in this order per damage record: hit (only when the hit
// chance lies strictly between 0 and 1), crit (only on a hit with a crit
// chance strictly between 0 and 1), spread in [0.95, 1.05]; for a heal the
// crit roll, then the spread. Main thread only. Missing configuration rows
// skip the add-effect or record (logged as warnings where noted); a missing
// caster reads 0 for its bases; nothing throws to callers except the
// configuration errors of malformed rows.
//
// A cast resolves its configuration once (SkillHit::Resolve: the skill's
// add-effect rows, the damage records, the crit and heal coefficients, the
// caster's configured attack speed at first need) and hands the record to
// every hit on every target; the signature with ids resolves per hit. A row
// that cannot be read keeps its configuration error, which a hit raises where
// it first needs that row, as the per-hit reading does.
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "units/UnitComponent.h"

namespace OmbrelClient::Core::Model {
class DamageData;
}

namespace OmbrelClient::Character {

class Entity;

class DataChangeManager : public UnitComponent {
 public:
  using Unit = engine::Ref<Entity>;
  using IdList = std::optional<std::vector<std::string>>;

  enum class PoolType : int32_t { Add = 0, Mul = 1 };
  // The temporary attributes of a skill hit; each has the base named beside it.
  enum class TempAttrType : int32_t {
    None = 0,
    CritProp = 1,     // caster's crit rate
    CritMag = 2,      // the configured crit multiplier
    UnCritProp = 3,   // target's
    HitProp = 4,      // caster's
    DodgeProp = 5,    // target's
    DefenseP = 6,     // target's
    DefenseM = 7,     // target's
    DamageB = 8,      // caster's damage bonus
    DamageR = 9,      // target's damage reduction
    AttackSpeed = 10, // caster's configured attack speed
    Attack = 11,      // caster's attack, truncated
  };

  // The configuration of one cast's skill hits, shared by all its hits.
  class SkillHit;

  DataChangeManager() = default;
  explicit DataChangeManager(const Unit& owner) : UnitComponent(owner) {}

  // Signed sum per damage type of the current hit, in order of first insertion.
  std::vector<std::pair<int32_t, float>> damage_values;
  std::map<int32_t, float> _temp_add_properties, _temp_mul_properties;

  // A skill hit by the caster; the final change (negative: a loss; 0 for no ids).
  float doSkillWoundAction(const Unit& casterUnit, const std::string& skillId, const IdList& damage_ids,
                           int32_t skill_level);
  // The same hit with the cast's resolved configuration (a null record: no ids, 0).
  float doSkillWoundAction(const Unit& casterUnit, const std::shared_ptr<const SkillHit>& hit, int32_t skill_level);
  // A ready-made change: invincibility and the floating number apply, nothing is cached.
  void doWoundAction(float final_damage, const Unit& casterUnit);
  // The damage ids of a buff or effect, applied by a data-change action; the level is not carried.
  void doBuffWoundAction(const IdList& damage_ids, int32_t skill_level, const Unit& casterUnit, bool isReverse);
  void doBuffWoundAction(const std::string& damage_id, int32_t skill_level, const Unit& casterUnit, bool isReverse);
  // Rebuilds the temporary modifiers from the skill's add-effects.
  void doCalculteTempData(const Unit& targetUnit, const Unit& casterUnit, const std::string& skillId);

  // The three formulas; miss and crit are set as outputs. A record of the
  // wrong formula type gives 0 (logged).
  float GetAttackDamage(const Unit& targetUnit, const Unit& casterUnit, const Core::Model::DamageData& data,
                        bool& miss, bool& crit);
  float GetSkillDamage(const Unit& targetUnit, const Unit& casterUnit, const Core::Model::DamageData& data,
                       int32_t skill_level, bool& miss, bool& crit);
  float GetSkillTreatment(const Unit& targetUnit, const Unit& casterUnit, const Core::Model::DamageData& data,
                          bool& crit, int32_t skill_level);

  // (1 + Mul[key]) x base + Add[key]; 0 for an unknown key or a missing base unit.
  float GetProperty(const Unit& targetUnit, const Unit& casterUnit, TempAttrType key) const;
  void AddTempData(PoolType pool_type, int32_t key, float value);
  float GetTempData(PoolType pool_type, int32_t key) const;
  void ClearTempData();
  void ClearData() { damage_values.clear(); }

  // The skill-hit losses this unit took while it reflects (in FanShang) and
  // that its reflection has not answered yet, oldest first, each under the
  // damage text of its wound message. Taking the one whose text matches also
  // drops the older ones (their messages are past); none when no skill hit
  // sent that wound: a reflected wound, a buff's wound, a heal.
  std::optional<float> TakeSkillLoss(const std::string& damageText);
  bool HasSkillLosses() const { return !skill_losses_.empty(); }
  void ClearSkillLosses() { skill_losses_.clear(); }

  // Stopping the unit drops the sums and the temporary pools.
  void OnStop() override;

 private:
  void AddDamageHP(int32_t damageType, float value);
  void CacluteTempData(const Unit& targetUnit, const Unit& casterUnit, const std::string& addEffectId);
  void CalculateSkillDamage(const Unit& targetUnit, const Unit& casterUnit, const SkillHit& hit, int32_t skill_level,
                            bool& crit, bool& miss);
  void ApplyAddEffects(const Unit& targetUnit, const Unit& casterUnit, const SkillHit& hit);
  float CritMultiplier() const;
  float CalculateSkillDamageCut(const Unit& targetUnit, bool miss);
  float doSkillFinalDamage(const Unit& targetUnit, const Unit& casterUnit, float final_damage, bool crit, bool miss,
                           bool save);
  // The hit and crit rolls of one attack or skill record; the crit multiplier.
  float GetTableValue(const Unit& targetUnit, const Unit& casterUnit, bool& miss, bool& crit);
  float GetTreamentCritValue(const Unit& casterUnit, bool& crit);
  // The crit multiplier when the chance crits, else 1.
  float GetCritProp(float chance, bool& crit) const;
  // The configured attack speed, with 0 read as 1 (logged): it divides.
  float AttackSpeedDivisor(const Unit& targetUnit, const Unit& casterUnit) const;
  // The job restraint and the level's special ratio on a damage.
  static float FinishDamage(float raw, const Unit& targetUnit, const Unit& casterUnit);
  // Drops the entry for a defending or blocking target; true when dropped.
  static bool doExcuteSpecialState(const Unit& targetUnit);
  static float doExcuteHuDun(const Unit& targetUnit, float value);

  // The record of the hit being computed (null outside a skill hit).
  const SkillHit* hit_ = nullptr;
  // Bounded: a reflection answers them within a bus pass or two.
  static constexpr size_t kMaxSkillLosses = 64;
  std::deque<std::pair<std::string, float>> skill_losses_;
};

// A value read from a configuration row, or the error reading it gave.
template <class V>
struct ConfigCell {
  V value{};
  std::exception_ptr error;
  const V& get() const {
    if (error) std::rethrow_exception(error);
    return value;
  }
};

class DataChangeManager::SkillHit {
 public:
  // One "SysSkillAddeffectVo" row of the skill, in the skill's order.
  struct AddEffect {
    std::string id;
    ConfigCell<int32_t> level;
    ConfigCell<std::vector<int32_t>> state1, state2;  // caster's and target's states
    bool hasType = false;                             // its "type" text is valid
    struct Modifier {
      bool valid = false, mul = false;
      int32_t key = 0;
      float value = 0;
    };
    ConfigCell<Modifier> type;
  };

  // Reads the rows; none for no ids (a hit of no ids changes nothing).
  static std::shared_ptr<const SkillHit> Resolve(const std::string& skillId, const IdList& damage_ids);

  std::string skillId;
  std::shared_ptr<std::vector<std::string>> damage_ids;  // never null
  std::vector<AddEffect> addEffects;
  std::vector<std::shared_ptr<const Core::Model::DamageData>> records;  // one per id

  // "SysFunctionCoefficientVo" rows 1 (crit multiplier) and 2 (heal crit coefficient), read at first need.
  float CritMultiplier() const;
  int32_t TreatmentCoefficient() const;
  // The caster's configured attack speed (HeroDataTool::GetConfigAttackSpeed), read once per caster.
  float ConfigAttackSpeed(const Unit& caster) const;

 private:
  mutable std::optional<ConfigCell<float>> crit_;
  mutable std::optional<ConfigCell<int32_t>> treatment_;
  mutable Unit speedOf_;
  mutable std::optional<float> speed_;
};

}  // namespace OmbrelClient::Character
