#pragma once
// Skill: one skill or basic attack of a unit, made by SkillFactory and held by
// the unit's SkillManager. It carries the id, the unit's level and
// advancement level for it, reads its shared record from the skill-data pool
// on every property read, and runs one cast at a time on the skill's own task
// group: StartAction checks the cast (limit, state, cooldowns, costs), gathers
// its targets and skill point, checks the type, prepares the unit and starts
// the phase routine of its kind, whose first step comes a frame later.
// - initiative skill: before (wind-up), in, end phases by game time, each
//   locking the unit's timers; the wind-up plays the ready action; at its end
//   the checks run again and the cast commits (genericSet: costs paid,
//   cooldown started, Entity_Skill_Costed, Battle_AddSkill), the start-phase
//   high effects and buffs are put on the unit and the start action plays the
//   skill's behaviour, whose hits come back to OnSkillDamage; a failed check
//   stops the cast (a Force stop over the bus).
// - attack: the three phases share the unit's attack period in the record's
//   proportions (equal thirds when the record's phase times add up to 0); an
//   attack pays nothing and starts no cooldown.
// - passive skill: commits, puts its start effects on the unit, plays the
//   passive start action and ends, in its one step.
// Starting a cast that still runs starts it over: the running cast's phase
// actions are destroyed first. The phase actions of a cast are kept by phase
// (mActions); an interruption or an end request destroys them (all for
// Force, the current phase's otherwise); a normal end leaves them to end
// themselves, and the skill ends those still playing when it is destroyed.
// While a cast runs the skill listens (once) on the unit bus for its unit's
// interrupt (Entity_Control_Interrupt_Skill, a SkillInterruptType) and end
// (Entity_Control_End_Skill, a skill id or "" for every skill) requests; an
// interrupt ends the cast only when the phase's configured rule allows the
// kind (Force always). Not a registered component: the unit's registry never
// drives it. Main thread only; refusals are logged and reported on the unit
// bus (Entity_Skill_Failed, Entity_Attack_Failed); nothing is thrown.
#include <cstdint>
#include <map>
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
#include "units/DataChangeManager.h"
#include "units/EntityList.h"
#include "units/UnitComponent.h"

class SkillDataPool;

namespace OmbrelClient::Core::Model {
class SkillData;
}
namespace OmbrelClient::Tasks {
class Task;
}
namespace OmbrelClient::Character {
class BaseAction;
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
  // The targets chosen for the current cast (CheckTargets).
  Character::EntityListRef attackTargets;
  SkillCastPhase skillCastPhase = SkillCastPhase::Cast_None;
  bool isStart = false, isStop = false, isEnd = false, isInterrupt = false, isMiss = false, isCrit = false;
  // The start-phase high-effect and buff ids of a passive skill, copied when it applies.
  std::vector<std::string> PassiveHighEffList, PassiveBuffList;
  using ActionList = std::vector<std::shared_ptr<Character::BaseAction>>;
  // The phase actions started by the current cast, by phase.
  std::map<SkillCastPhase, ActionList> mActions;

  const std::string& skillMainId() const { return mSkillID; }
  // (id, level 1, skin 0, advancement level): records are pooled per id and
  // advancement level; the skill's own level enters only the cooldown.
  const SkillDataKey& skillKey();
  // The pooled record (falling back to lower advancement levels), or null.
  std::shared_ptr<Core::Model::SkillData> data();

  // The slot: the index this skill was given (set_skillIndex), else the
  // record's; -1 without either.
  int32_t skillIndex();
  // Gives this skill its own slot index; the shared record, and so every
  // other unit's skill of the same id, keeps its own.
  void set_skillIndex(int32_t index) { skillIndexOverride_ = index; }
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

  // CheckLimit, then CheckState, then CheckCD, then CheckCostValue.
  bool CheckCondition();
  // The same for a caller that has just asked IsInitiativeSkill: its answer
  // stands for the state and cooldown checks unless the limit test ran Lua
  // in between (the record lookups read Lua's tables).
  bool CheckCondition(bool initiativeSkill);
  // The Lua limit test of the record's skill_limit at the advancement level
  // ("GameLimitDataTool"."CheckGameLimit"; false when Lua answers nothing);
  // a record without a limit text passes without asking Lua.
  bool CheckLimit();
  // Gathers the cast's targets and skill point; false when the record needs
  // a target and none was found (the player's unit reports
  // Entity_Skill_NoTarget).
  bool CheckTargets();
  bool CheckConditionAndTargets() { return CheckCondition() && CheckTargets(); }
  // The targets by the record: a skill searches around its skill point and
  // falls back to the attack target when its tag and team match; an area
  // attack searches around the attack target and puts it first; a
  // single-target attack takes the attack target alone. None for other types.
  Character::EntityListRef GetSkillTargets();
  // Instant: the unit's position; Drag: the given point, else half the
  // record's distance straight ahead; other triggers: none.
  virtual std::optional<engine::Vector3> GetSkillPosition();
  void AssianAttackPosition(const std::optional<engine::Vector3>& pos) { attackPosition = pos; }
  bool IsSelectTarget();
  bool IsSingleAttack();
  // The record names a skill type; otherwise logs why the skill may not cast.
  bool PreStart();
  // The cost of the first cost record for the attribute (stored negative; a
  // percentage of Hp or Mp is of the unit's maximum); 0 without one.
  float GetCostValue(int32_t type);
  // Every Hp and Mp cost is covered by the unit's current value (exactly the
  // cost is enough); true without costs.
  bool CheckCostValue();
  // False for an attack while blind, for an initiative skill while silenced.
  bool CheckState();
  bool CheckState(bool initiativeSkill);
  // Initiative skills need both cooldowns over; attacks and passives pass.
  bool CheckCD();
  bool CheckCD(bool initiativeSkill);
  // The running cast's phase rule for `type`; false outside a cast.
  bool CanInterrupt(SkillInterruptType type);

  // Starts a cast (a running cast of this skill starts over); false, logged
  // and reported when a check fails, the skill then idle with its flags cleared.
  bool StartAction();
  // The cast commits: its costs are paid by the unit, its cooldown starts and
  // Entity_Skill_Costed and Battle_AddSkill go out.
  void genericSet();
  // The record's high effects (buffs) of the phase: Start and Init on the
  // unit, Hit on each living target; in test mode the player's initiative
  // skills take the test setting's start lists when they are not empty.
  virtual void AddHighEff(const SkillDataKey& skill_key, Core::Model::SkillPhrase trigger,
                          const Character::EntityListRef& targets, const std::optional<engine::Vector3>& skillPosition);
  virtual void AddBuff(const SkillDataKey& skill_key, Core::Model::SkillPhrase trigger,
                       const Character::EntityListRef& targets);

  // Phase actions: a missing action is ignored.
  void AddAction(SkillCastPhase phase, const std::shared_ptr<Character::BaseAction>& action);
  // Destroys the phase's actions (Cast_None: every phase's) and forgets them.
  void DestroyActions(SkillCastPhase phase);
  // Listens for the unit's requests and plays the wind-up (ready) action.
  void ReadyCastSkill();
  // Start-phase high effects and buffs, then the start action, whose hits
  // come to OnSkillDamage.
  void StartCastSkill();
  // As StartCastSkill, the effects by the given key, the critical start action.
  void StartSkillCrit(const SkillDataKey& skill_key);
  // The skill wound of the key's record on a living target; 0 otherwise.
  float Damage(const SkillDataKey& skill_key, const Unit& target);
  // The phase actions' damage handler: the first max_num entries of the list
  // (missing and dead ones count but are skipped) are announced
  // (Entity_PreHitTarget, Entity_PreWound), wounded with the reporting
  // action's key (this skill's without an action), noted by the units' AI and
  // announced as hit (Entity_HitTarget: the unit's id, the target's unique id).
  void OnSkillDamage(const std::shared_ptr<Character::BaseSkillAction>& action,
                     const Character::EntityListRef& targets);

  // Ends the running cast: Force always, another kind when CanInterrupt(type)
  // (a channelled skill then asks for a Force stop over the bus); passive
  // skills never. Sends Entity_Skill_Interrupted and the kind's end message.
  void InterruptAction(SkillInterruptType type);
  // Ends the running cast normally, once: the kind's end message
  // (Entity_Skill_End, attacks Entity_Attack_End), then Reset.
  void EndAction();
  // Ends the cast state once: phase none, tasks stopped, listeners removed,
  // the cast's animation (combo attack or conjure) off on a living unit,
  // target and point cleared.
  void Reset();
  // Ends the skill for good (its manager clears its skills).
  void Destroy();

 private:
  static engine::Routine InitiativeRoutine(std::weak_ptr<Character::UnitComponent> weak);
  static engine::Routine AttackRoutine(std::weak_ptr<Character::UnitComponent> weak);
  static engine::Routine PassiveRoutine(std::weak_ptr<Character::UnitComponent> weak);
  // The wind-up's end: false stops the cast (ends the routine).
  bool InitiativeBeforeEnd();
  bool AttackBeforeEnd();
  void ResetSkillFlags();
  void SetEntityState();
  void ResetEntityState();
  // The unit's stop request: a Force interrupt of its casting skills on the
  // bus's next pass.
  void RequestStop();
  // A unit-bus message from the unit with the skill id.
  void Send(int32_t code);
  // The phase actions' hits come to OnSkillDamage of this skill.
  void WireStartAction(const std::shared_ptr<Character::BaseAction>& action);
  void DestroyLingering();
  void Listen(bool on);
  void OnInterruptMsg(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnEndMsg(const std::shared_ptr<Message::MobaMessage>& msg);
  int32_t OwnerId() const;

  std::string mSkillID;
  std::weak_ptr<Character::Entity> attackTarget_;
  std::optional<SkillDataKey> mSkillKey;
  // The record data() found last, with what it was found under: the pool
  // (held weakly), its generation and the advancement level of the key. The
  // skill id never changes, so these decide the lookup's answer.
  struct DataMemo {
    std::weak_ptr<const SkillDataPool> pool;
    uint64_t generation = 0;
    int32_t jinjieLevel = 0;
    std::shared_ptr<Core::Model::SkillData> data;
    bool set = false;
  } dataMemo_;
  std::optional<int32_t> skillIndexOverride_;
  // Earlier casts' actions still playing, ended when the skill is destroyed.
  ActionList lingering_;
  // The resolved hit configuration of the current cast, by skill key.
  std::vector<std::pair<SkillDataKey, std::shared_ptr<const Character::DataChangeManager::SkillHit>>> castHits_;
  std::shared_ptr<Tasks::Task> mSkillPhraseTask;
  Message::MobaMessageFunc interruptFunc_, endFunc_;
  bool listening_ = false;
};

}  // namespace OmbrelClient::Skills
