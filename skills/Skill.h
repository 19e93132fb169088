#pragma once
// Skill: one skill or basic attack of a unit, made by SkillFactory and held by
// the unit's SkillManager. It carries the id, the unit's level and
// advancement level for it, reads its shared record from the skill-data pool
// on every property read, and runs one cast at a time: StartAction checks the
// cast (state, cooldowns, costs), starts the skill's cooldown on the unit's timers
// and walks the record's three cast phases (before, in, end) by game time on
// the skill's own task group, then ends. While a cast runs the skill listens
// on the unit bus for its unit's interrupt (Entity_Control_Interrupt_Skill,
// a SkillInterruptType) and end (Entity_Control_End_Skill, a skill id or ""
// for every skill) requests; an interrupt ends the cast only when the phase's
// configured rule allows the kind. The phase actions (performs, damage) are
// not played by this cast. Not a registered component: the unit's registry
// never drives it. Main thread only; nothing is thrown.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config_data/SkillDataKey.h"
#include "config_data/SkillTypes.h"
#include "core/bus/MobaMessage.h"
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Routine.h"
#include "units/EntityList.h"
#include "units/UnitComponent.h"

namespace OmbrelClient::Core::Model {
class SkillData;
}
namespace OmbrelClient::Tasks {
class Task;
}
namespace OmbrelClient::Character {
class BaseSkillAction;
}

namespace OmbrelClient::Skills {

enum class SkillCastPhase : int32_t { Cast_None = 0, Cast_Before = 1, Cast_In = 2, Cast_End = 3 };
enum class ESkillType : int32_t { None = 0, AttackSkill = 1, InitiativeSkill = 2, PassiveSkill = 3 };

class Skill : public Character::UnitComponent {
 public:
  using Unit = engine::Ref<Character::Entity>;
  using SkillInterruptType = Core::Model::SkillInterruptType;

  Skill(std::string skill_id, int32_t skill_level, int32_t jinjie_level, const Unit& owner,
        ESkillType kind = ESkillType::None);
  ~Skill() override;

  ESkillType e_skillType = ESkillType::None;
  int32_t skillLevel = 1;
  int32_t jinjieLevel = 0;
  std::string priority;  // the AI's sort key, written by the unit
  // The cast's target unit, held weakly (a unit may aim at itself).
  Unit attackTarget() const { return Unit(attackTarget_.lock()); }
  void set_attackTarget(const Unit& u) { attackTarget_ = u.shared(); }
  std::optional<engine::Vector3> attackPosition;
  SkillCastPhase skillCastPhase = SkillCastPhase::Cast_None;
  bool isStop = false, isEnd = false, isInterrupt = false;

  const std::string& skillMainId() const { return mSkillID; }
  // (id, level 1, skin 0, advancement level): records are pooled per id and
  // advancement level; the skill's own level enters only the cooldown.
  const SkillDataKey& skillKey();
  // The pooled record (falling back to lower advancement levels), or null.
  std::shared_ptr<Core::Model::SkillData> data();

  int32_t skillIndex();  // -1 without a record
  void set_skillIndex(int32_t index);  // written into the shared record
  int32_t skillType();
  // The record's end-phase time serves as the public cooldown.
  float public_cd();
  // The cooldown formula at the skill's level times the unit's cooldown
  // reduction; 0 without a record or formula.
  float CD();
  std::vector<std::string> start_actions();

  bool IsAttack();
  bool IsSkill();
  bool IsPassive() const;
  bool IsInitiative();
  bool IsInitiativeSkill();
  // The unit's remaining cooldown (public cooldown) for the id is at most 0.
  bool IsCDTimeOver() const;
  bool IsPublicCDTimeOver() const;
  bool IsCastting() const;
  bool IsSkillOver() const { return isInterrupt || isStop || isEnd; }

  // CheckState, then CheckCD, then CheckCostValue.
  bool CheckCondition();
  // The cost of the first cost record for the attribute (stored negative; a
  // percentage of Hp or Mp is of the unit's maximum); 0 without one.
  float GetCostValue(int32_t type);
  // Every Hp and Mp cost is covered by the unit's current value (exactly the
  // cost is enough); true without costs.
  bool CheckCostValue();
  // False for an attack while blind, for an initiative skill while silenced.
  bool CheckState();
  // Initiative skills need both cooldowns over; attacks and passives pass.
  bool CheckCD();
  // The running cast's phase rule for `type`; false outside a cast.
  bool CanInterrupt(SkillInterruptType type);

  // Starts a cast; false (nothing changes) when a cast runs or the checks fail.
  bool StartAction();
  // The phase actions' damage handler: each target takes the skill's damage
  // records through its data-change component, and Entity_HitTarget goes out
  // for the hit (the unit's id, the target's unique id).
  void OnSkillDamage(const std::shared_ptr<Character::BaseSkillAction>& action,
                     const Character::EntityListRef& targets);

  // Ends the running cast when CanInterrupt(type).
  void InterruptAction(SkillInterruptType type);
  // Ends the running cast normally.
  void EndAction();
  // Ends the cast state once: phase none, tasks stopped, listeners removed,
  // the cast's animation (combo attack or conjure) off on a living unit,
  // target and point cleared.
  void Reset();
  // Ends the skill for good (its manager clears its skills).
  void Destroy();

 private:
  engine::Routine PhaseRoutine(float before, float in, float end);
  void Listen(bool on);
  void OnInterruptMsg(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnEndMsg(const std::shared_ptr<Message::MobaMessage>& msg);
  int32_t OwnerId() const;

  std::string mSkillID;
  std::weak_ptr<Character::Entity> attackTarget_;
  std::optional<SkillDataKey> mSkillKey;
  std::shared_ptr<Tasks::Task> mSkillPhraseTask;
  Message::MobaMessageFunc interruptFunc_, endFunc_;
  bool listening_ = false;
};

}  // namespace OmbrelClient::Skills
