#pragma once
// AI: a unit's thinking component, on the unit's object. It owns the unit's
// state machine (FSM.h, built by the kind's initFSM when the behaviour system
// initialises the AI) and answers the questions its states ask at every step:
// a live attack target, within attack range (+0.2) or warning range, fled
// (beyond attack range + 0.5), the host's formation seat reached (within
// MaxFollowDistance), which skill to use now. It keeps the unit's locked
// skills (bus lock and unlock messages), takes follow orders (AutoAttack off
// while the player orders the unit to follow) and, for the team leader, locks
// skills when team-mates die. The kinds AI_Hero, AI_Monster and AI_Boss
// refine it. Enabled it listens on the bus, disabled it stops. The behaviour
// system starts, stops and steps it once per radar tick; it does no per-frame
// work. Distances are ground-plane distances. Main thread only; a missing
// unit at Init is logged and leaves the AI without a machine (never active).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/AIStateType.h"
#include "ai/FSM.h"
#include "ai/SkillContainer.h"
#include "core/bases/MobaMono.h"
#include "core/bus/MobaMessage.h"
#include "engine/base/Ref.h"

namespace engine {
class Transform;
}
namespace OmbrelClient::Character {
class Entity;
}
namespace OmbrelClient::Skills {
class Skill;
}

namespace OmbrelClient::AI {

class AI : public MobaMono {
 public:
  using Unit = engine::Ref<Character::Entity>;
  using Msg = std::shared_ptr<Message::MobaMessage>;

  // The unit on this object (or set by its owner); none when gone.
  Unit ai_character() const;
  void set_ai_character(const Unit& unit);
  engine::Ref<engine::Transform> ai_obj() const;

  // Once, from the behaviour system: base information, then the machine.
  void Init();
  void StartAI() { isRun = true, mState = AI_State::Start; }
  void StopAI() { isRun = false, mState = AI_State::Stop; }
  // The unit exists, is alive, may be AI-controlled and the machine exists.
  bool CheckActive() const;

  virtual void initFSM() { meetTarget = false; }
  virtual void SetBaseInfo() {}
  virtual void UpdateTarget() {}
  virtual void UpdateHoster() {}
  // The player's hero: its active initiative skills, by priority text ("a|b":
  // the higher a first, then the higher b; an unreadable text compares as
  // equal). Other units keep their list. (Every kind sorts so: only the
  // player's hero does it, whatever its kind.)
  virtual void SortSkills();
  virtual bool CheckHosterReached();
  virtual bool CheckAttackTargetChanged();
  virtual bool CheckAttackTargetReached();
  virtual bool CheckNavTargetReached();
  virtual bool CheckAttackTargetWarningRangeReached() { return false; }
  virtual bool CheckAttackTargetFlee();
  virtual bool CheckAttackTargetExisted();
  virtual bool CheckAttackTargetIsBoss();
  // The first active initiative skill, in list order and not locked, whose
  // targets gather and whose condition holds; none without one.
  virtual std::optional<SkillContainer> GetRandomSkill();
  // One step of the machine while running, then the once-only meet-target notice.
  virtual void UpdateAI();
  virtual void RegisterMsgHandler();
  virtual void UnRegisterMsgHandler();

  void OnEnable() override { RegisterMsgHandler(); }
  void OnDisable() override { UnRegisterMsgHandler(); }

  // The current state is Fighting or Pursue / is Pursue.
  bool isFighting() const;
  bool isPursue() const;
  AIStateType currentState() const { return fsm ? fsm->GetCurrentState() : AIStateType::None; }

  // The unit's attack target (remembered); without the unit, the remembered one.
  Unit AttackTarget();
  engine::Ref<engine::Transform> AttackTargetTrans();
  Unit Hoster() const { return Unit(mHoster.lock()); }
  void set_Hoster(const Unit& host) { mHoster = host.shared(); }
  engine::Ref<engine::Transform> HosterTrans() const;
  // Asks the unit for a navigation target near the attack target; always true.
  bool AssignNavTarget();
  // The skill's condition test by its condition type; none when it fails.
  std::optional<SkillContainer> CheckSkillCondition(const std::shared_ptr<Skills::Skill>& skill);
  void initSkillUsage() { usageRate = 0, thinkTime = 2.6f; }
  // The unit's team slot (player's hero data for LM, the enemy team else); -1 unknown.
  int32_t GetTeamIndex(const Unit& unit) const;
  // The unit's position in the skill order; -1 without one.
  int32_t GetSkillOrder(const Unit& unit) const;
  int32_t GetSkillOrder(const std::string& configId) const;

  const std::vector<std::shared_ptr<Skills::Skill>>& orderedSkills() const { return orderedSkills_; }
  // Priority texts compared as the sort does: true when a goes first.
  static bool HigherPriority(const std::string& a, const std::string& b);

  std::vector<std::string> lockedSkillList;
  bool meetTarget = false;
  float MaxFollowDistance = 1.5f;
  std::unique_ptr<FSM> fsm;
  bool AutoAttack = true;
  int32_t usageRate = 0;
  float thinkTime = 0;
  float min_distance = 2, mreplanInterval = 0.5f, OFF_PlAY_PADDING = 8;
  bool isRun = false;
  AI_State mState = AI_State::None;
  bool canAction = false;

 protected:
  // The distance over the ground plane from the unit to the point.
  float GroundDistanceTo(const engine::Vector3& point) const;
  // Within warning range + `extra` of a live target; true without one.
  bool WarningRangeReached(float extra);
  // Adds this AI's handler of the message to the unit bus, or removes it.
  template <void (AI::*M)(const Msg&)>
  void Listen(int32_t code, bool add);
  // Whether the message names this AI's unit.
  bool Mine(const Msg& msg) const;

 private:
  void OnFollowStart(const Msg& msg);
  void OnFollowEnd(const Msg& msg);
  void OnSkillLockAll(const Msg& msg);
  void OnSkillUnLockSingle(const Msg& msg);
  void OnSkillLockSingle(const Msg& msg);
  void OnDeath(const Msg& msg);

  std::weak_ptr<Character::Entity> character_, target_character, mHoster, preAttackTarget;
  // The object's unit found last: while it lives it is still the first live one.
  mutable std::weak_ptr<Character::Entity> found_;
  std::weak_ptr<engine::Transform> target_obj;
  std::vector<std::shared_ptr<Skills::Skill>> orderedSkills_;
  // GetRandomSkill's copy of the skill ids; the buffer is reused.
  std::vector<std::string> skillIds_;
};

}  // namespace OmbrelClient::AI
