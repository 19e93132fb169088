#pragma once
// TargetingSystem: a unit's AI goals, made by its AIManager at init. It keeps
// one goal unit per InputTargetType (held weakly; a goal whose unit is dead
// reads as none), the units its radar last perceived, and whether it runs.
// The attack target is the AttackTarget goal. The choice of goals from the
// perceived units and the state machine step belong to the behaviour system,
// which a unit does not have yet: Update only records the perceived units.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"

namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::AI {

enum class InputTargetType : int32_t {
  None = 0, AttackTarget = 1, SelectTarget = 7, AttackYouTarget = 8, TauntTarget = 9, GuardTarget = 10,
};
enum class SpecialSkillEff : int32_t { None = 0, Skill_Meihuo = 1, Skill_TianBenDiLie = 2 };

class TargetingSystem {
 public:
  using Unit = engine::Ref<Character::Entity>;

  void Start() { running = true; }
  void Stop() { running = false; }
  void Destroy() {
    Stop();
    perceived.clear();
    ClearTargets();
  }
  void Update(const std::vector<Unit>& targets);

  // None clears the goal.
  void SetGoalTarget(InputTargetType kind, const Unit& target);
  // The goal's unit while it lives, else none.
  Unit GetGoalTarget(InputTargetType kind) const;
  void ClearTargets() { goals_.clear(); }

  Unit GetAttackTarget() const { return GetGoalTarget(InputTargetType::AttackTarget); }
  Unit GetSelectTarget() const { return GetGoalTarget(InputTargetType::SelectTarget); }
  Unit GetAttackYouTarget() const { return GetGoalTarget(InputTargetType::AttackYouTarget); }

  bool running = false;
  std::vector<std::weak_ptr<Character::Entity>> perceived;

 private:
  std::map<InputTargetType, std::weak_ptr<Character::Entity>> goals_;
};

}  // namespace OmbrelClient::AI
