#pragma once
// GoalTarget: one typed goal of a unit's targeting system: the goal kind with
// its unit or, for a move goal, a transform. The targeting system keeps one
// per goal kind while that goal is set and hands it to the behaviour system,
// which stores its unit (or transform) as the kind's behaviour variable.
// Main thread only; no operation fails.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"

namespace engine {
class Transform;
}
namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::AI {

// The goal kinds; each but None has one behaviour variable.
enum class InputTargetType : int32_t {
  None = 0,
  AttackTarget = 1,
  KillTarget = 2,
  MoveTarget = 3,
  BuffTarget = 4,
  FixedTarget = 5,
  ItemTarget = 6,
  SelectTarget = 7,
  AttackYouTarget = 8,
  TauntTarget = 9,
  GuardTarget = 10,
};

// The kinds read back from the behaviour system.
enum class OutputTargetType : int32_t { None = 0, OutputAttackTarget = 1, SelectTarget = 2, TreeAttackTarget = 3 };

class GoalTarget {
 public:
  using Unit = engine::Ref<Character::Entity>;
  using TransformRef = engine::Ref<engine::Transform>;

  GoalTarget() = default;
  GoalTarget(InputTargetType kind, const Unit& unit) : mTargetType(kind), mUnit(unit) {}
  GoalTarget(InputTargetType kind, const TransformRef& t) : mTargetType(kind), transform(t) {}

  // Sets the kind and the unit; the transform stays.
  void Set(InputTargetType kind, const Unit& unit) { mTargetType = kind, mUnit = unit; }
  // Sets the transform and the kind; the unit stays.
  void Set(InputTargetType kind, const TransformRef& t) { transform = t, mTargetType = kind; }

  // The set transform; else the unit's transform, which is then kept; else none.
  TransformRef mTransform();
  // The unit's unique id, or -1 without a live unit.
  int32_t mGoalId() const;
  // The unit's npc id, or none without a live unit.
  std::optional<std::string> mGoalNpcId() const;

  InputTargetType mTargetType = InputTargetType::None;
  engine::WeakRef<Character::Entity> mUnit;
  TransformRef transform;
};

// The behaviour variable's key of a goal kind; empty for None and unknown kinds.
const char* GoalTargetKey(InputTargetType kind);

}  // namespace OmbrelClient::AI
