#pragma once
// SkillManager: the unit component that owns a unit's skills and basic
// attacks. At init it builds them (SkillFactory) from the unit's `attacks`,
// `skills` and `cskills` id arrays (a hero's skill levels and advancement
// level from its hero data row, read through Lua), files each under its kind
// and slot index (the record's skill_index; a hero's last skill under the
// array length; a main skill of a centre hero under its array position), and
// answers the lookups by id and slot that the unit forwards, the derived id
// lists (shown, unlocked, initiative, passive, and the initiative skills
// castable now, rebuilt on every read), the configured cooldowns and costs,
// slot replacement and the running phase actions recorded per skill id. A
// slot index given by the manager stays with this unit's skill: the pooled
// record that other units share is not written. Its start casts the passive
// skills once. It rebuilds its skills on Battle_Action_HeroSkillLoaded for
// its unit until the unit dies or exits. ItemSkillManager is the variant of
// skill units. Main thread only; unknown ids and slots give none, -1 or 0;
// duplicate skills and failed replacements are logged; nothing throws.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bus/MobaMessage.h"
#include "units/UnitComponent.h"

namespace OmbrelClient::Character {
class BaseAction;
}

namespace OmbrelClient::Skills {

class Skill;

class SkillManager : public Character::UnitComponent {
 public:
  using Unit = engine::Ref<Character::Entity>;
  using SkillPtr = std::shared_ptr<Skill>;
  using Ids = std::vector<std::string>;
  using ActionPtr = std::shared_ptr<Character::BaseAction>;
  enum class SkillQueueType : int32_t { ActorAttack = 0, ActorSkill = 1, CommonSkill = 2, MainSkill = 3 };

  ~SkillManager() override;

  void OnInit() override;
  // Casts every passive skill once, when the unit may act.
  void OnStart() override;
  virtual void ReConjurePassiveSkill();
  // Whether the skill may be cast by the manager: always (both kinds).
  virtual bool isSkillEnabled(const SkillPtr& skill);
  void StartPassiveSkill() { ReConjurePassiveSkill(); }
  void ReConjurePassiveBuff() {}
  void OnDeath(const Unit& attacker) override;
  void OnExit() override;

  // The actor or main skill, else the common skill of that id; attacks are
  // not searched. None for an empty or unknown id.
  SkillPtr getSkillById(const std::string& skillId) const;
  SkillPtr getAttackById(const std::string& attackId) const;
  SkillPtr getSkillByIndex(int32_t index) const;
  SkillPtr getAttackByIndex(int32_t index) const;
  std::optional<std::string> getSkillIdByIndex(int32_t index) const;
  std::optional<std::string> getAttackIdByIndex(int32_t index) const;
  int32_t getSkillIndexById(const std::string& skill_id) const;
  int32_t getAttackIndexById(const std::string& skill_id) const;
  // Every skill filed under the slot; null for an empty slot.
  const std::vector<SkillPtr>* getSkillsByIndex(int32_t index) const;

  // The shown ids in ascending slot order, built once (a later replacement
  // does not change a built list).
  const Ids& ShowSkills();
  const Ids& ShowAttacks();
  const Ids& UnlockSkills();
  const Ids& InitiativeSkills();
  const Ids& PassiveSkills();
  // Rebuilt on every read: the initiative skills whose checks pass now.
  const Ids& ActiveInitiativeSkills();
  const Ids& CommonSkills();

  float GetSkillCDTime(const std::string& skill_name) const;
  float GetPublicCDTime(const std::string& skill_name) const;
  // The skill's mana cost (kind 2); 0 for an unknown id.
  float GetPublicEachMagic(const std::string& skill_name) const;
  // 1 / cooldown; 10000 for an unknown id or one without cooldown.
  float GetCDSpeed(const std::string& skill_name) const;
  int32_t GetSkillPropority(int32_t) const { return 0; }
  int32_t GetSkillLevel(const std::string&) const { return 1; }
  bool isSkillUnLock(const std::string&) const { return true; }
  bool IsMainSkill(const std::string& skill_id) const { return m_dicMainSkills.contains(skill_id); }

  // The slot that shows sourceId shows targetId.
  void ReplaceSkill(const std::string& sourceId, const std::string& targetId);
  void ReplaceAttack(const std::string& sourceId, const std::string& targetId);
  // Removes the entry at position _teamIndex - 2 of the initiative list; a
  // position outside the list is ignored.
  void RemoveInitiativeSkills(int32_t _teamIndex);

  void AddAction(const std::string& skill_id, const ActionPtr& action);
  void RemoveAction(const std::string& skill_id, const ActionPtr& action);
  void DestroyAction(const std::string& skill_id);
  void DestroyActions();
  size_t ActionCount(const std::string& skill_id) const;

  void CreateSkills();
  void ClearSkills();
  void AddSkillToMap(SkillQueueType type, const SkillPtr& skill, int32_t index);
  void RemoveSkillFromMap(SkillQueueType type, const SkillPtr& skill, int32_t index);
  // The skill's slot index (-1 for none).
  static int32_t SlotIndex(const SkillPtr& skill);

 private:
  using SlotMap = std::map<int32_t, std::vector<SkillPtr>>;
  using ShowMap = std::map<int32_t, std::string>;
  using IdMap = std::map<std::string, SkillPtr, std::less<>>;
  void Replace(IdMap& objects, ShowMap& shows, const std::string& sourceId, const std::string& targetId,
               const char* what);
  static SkillPtr Find(const IdMap& m, const std::string& id);
  static const Ids& BuildShow(const ShowMap& shows, Ids& cache);
  void Subscribe(bool on);
  void OnSkillLoaded(const std::shared_ptr<Message::MobaMessage>& msg);
  // A hero's skill level and advancement level for the skill at `i` of `skills`.
  struct Levels {
    int32_t level = 1, jinjie = 0;
  };
  Levels HeroLevels(const Unit& owner, size_t i) const;

  SlotMap dicActorSkillMap, dicActorAttackMap;
  ShowMap dicActorShowSkills, dicActorShowAttacks;
  IdMap dicActorSkillObjects, dicActorAttackObjects, dicCommonSkillObjects, m_dicMainSkills;
  Ids commonOrder_;  // common skill ids in the order they were filed
  std::map<std::string, std::vector<ActionPtr>, std::less<>> mActions;
  Ids mShowSkills, mShowAttacks, mCommonSkills, mUnlockSkills, mInitiativeSkills, mActiveInitiativeSkills,
      mPassiveSkills;
  Message::MobaMessageFunc loadedFunc_;
  bool subscribed_ = false;
};

// The skill manager of skill units.
class ItemSkillManager : public SkillManager {
 public:
  bool isSkillEnabled(const SkillPtr& skill) override;
};

}  // namespace OmbrelClient::Skills
