#pragma once
// AI: a unit's AI behaviour, a component on the unit's object. It holds the
// unit, its run switch and the state of its state machine (Fighting and
// Pursue count as fighting), and the player's hero's skills ordered by their
// priority text ("a|b": the higher a first, then the higher b; an unreadable
// text compares as equal). The states are set by the AI's decision, which
// this behaviour does not make yet: it stays in its state until told.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/bases/MobaMono.h"
#include "engine/base/Ref.h"

namespace OmbrelClient::Character {
class Entity;
}
namespace OmbrelClient::Skills {
class Skill;
}

namespace OmbrelClient::AI {

// The state machine's states; only None, Wait, Follow, Pursue, Fighting and
// Warning occur.
enum class AIStateType : int32_t {
  None = 0,
  Wait = 1,
  Patrol = 2,
  Follow = 3,
  Pursue = 4,
  Flee = 5,
  Fighting = 6,
  Run = 7,
  Warning = 8,
  Reached = 9,
};
enum class AI_State : int32_t { None = 0, Start = 1, Pause = 2, Stop = 3 };

class AI : public MobaMono {
 public:
  // The unit on this object (or set by its owner); none when gone.
  engine::Ref<Character::Entity> ai_character() const;
  void set_ai_character(const engine::Ref<Character::Entity>& unit);

  void StartAI() { isRun = true, mState = AI_State::Start; }
  void StopAI() { isRun = false, mState = AI_State::Stop; }
  // The unit exists, is alive and may be AI-controlled.
  bool CheckActive() const;

  AIStateType currentState() const { return mCurrent; }
  void ChangeState(AIStateType s) { mCurrent = s; }
  // Range tests toward the unit's attack target (Entity::GetAttackTarget),
  // over the ground plane. Existed: it exists and is alive. Reached: true
  // without a live target, else within the attack range toward it + 0.2.
  virtual bool CheckAttackTargetExisted();
  virtual bool CheckAttackTargetReached();

  bool isFighting() const { return mCurrent == AIStateType::Fighting || mCurrent == AIStateType::Pursue; }
  bool isPursue() const { return mCurrent == AIStateType::Pursue; }

  // The player's hero: its castable initiative skills, by priority.
  void SortSkills();
  const std::vector<std::shared_ptr<Skills::Skill>>& orderedSkills() const { return orderedSkills_; }
  // Priority texts compared as the sort does: true when a goes first.
  static bool HigherPriority(const std::string& a, const std::string& b);

  bool isRun = false;
  AI_State mState = AI_State::None;

 private:
  std::weak_ptr<Character::Entity> character_;
  AIStateType mCurrent = AIStateType::None;
  std::vector<std::shared_ptr<Skills::Skill>> orderedSkills_;
};

}  // namespace OmbrelClient::AI
