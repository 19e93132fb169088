/*
 * Keeps one goal per kind for a unit and passes each change on to the behaviour system, whose
 * outputs are then read back as the attack and select targets. A tick goes from the memory through
 * the choosing hooks to the AI step, and the Select helpers store a choice through SetGoalTarget.
 * The goal table and the behaviour system must change together, so clearing touches both. Memory
 * and behaviour system may be null, and units are held weakly, so a target can be gone at the next
 * tick.
 */
#include "ai/TargetingSystem.h"

#include "battle/GameManager.h"
#include "battle/MapManager.h"

#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::AI {

TargetingSystem::TargetingSystem(const Unit& owner, std::shared_ptr<SensoryMemory> memory,
                                 std::shared_ptr<BehaviorSystem> behavior)
    : mOwner(owner), mSensoryMemory(std::move(memory)), mBehaviorSystem(std::move(behavior)) {
  // Not virtual here: the goal table is the base's own.
  TargetingSystem::InitTargets();
}

void TargetingSystem::InitTargets() {
  if (isInitTargets) return;
  using K = InputTargetType;
  mGoalTypes = {K::AttackTarget, K::BuffTarget,   K::FixedTarget,     K::ItemTarget,  K::KillTarget,
                K::MoveTarget,   K::SelectTarget, K::AttackYouTarget, K::TauntTarget, K::GuardTarget};
  // Null entries give the table its ten keys from the start; a goal object comes only with the
  // first unit.
  for (auto kind : mGoalTypes) mGoals[kind] = nullptr;
  isInitTargets = true;
}

void TargetingSystem::Start() {
  if (isStart) return;
  if (mBehaviorSystem) mBehaviorSystem->StartAI();
  onStart();
  isStart = true;
  isStop = false;
}

void TargetingSystem::Stop() {
  if (isStop) return;
  if (mBehaviorSystem) mBehaviorSystem->StopAI();
  onStop();
  isStart = false;
  isStop = true;
}

void TargetingSystem::Destroy() {
  Stop();
  // Cleared before it is dropped, since another holder of the shared pointer would otherwise keep
  // the old records.
  if (mSensoryMemory) mSensoryMemory->ClearMemory();
  mSensoryMemory.reset();
  ClearTargets();
  onDestroy();
}

// The order carries the tick: choices read the memory just refreshed, and the AI step comes last
// so that it acts on this tick's goals. The three hooks between are empty in the base.
void TargetingSystem::Update(const std::vector<Unit>& targets) {
  if (mSensoryMemory) mSensoryMemory->UpdateMemory(targets);
  UpdateTargetState();
  UpdateBuffTarget();
  UpdateAttackTarget();
  if (mBehaviorSystem) mBehaviorSystem->UpdateAI();
}

void TargetingSystem::SetGoalTarget(InputTargetType kind, const Unit& unit) {
  if (unit) {
    auto& goal = mGoals[kind];
    // A set goal is refilled in place, so holders of its pointer see the new unit; only a cleared
    // kind gets a new object.
    if (goal)
      goal->Set(kind, unit);
    else
      goal = std::make_shared<GoalTarget>(kind, unit);
    if (mOwner && mOwner->isPlayer() &&
        (kind == InputTargetType::AttackTarget || kind == InputTargetType::SelectTarget))
      Message::BattleMessageManager::SendMsg(Message::BattleMessageType::Battle_Action_TheGoal, engine::Variant(unit));
    // The behaviour system gets a raw pointer; the table's shared pointer keeps the goal alive.
    if (mBehaviorSystem) mBehaviorSystem->SetInputTarget(kind, goal.get());
  } else {
    mGoals[kind] = nullptr;
    if (mBehaviorSystem) mBehaviorSystem->SetInputTarget(kind, nullptr);
  }
}

std::shared_ptr<GoalTarget> TargetingSystem::GetGoalTarget(InputTargetType kind) const {
  auto it = mGoals.find(kind);
  return it == mGoals.end() ? nullptr : it->second;
}

bool TargetingSystem::CheckGoalTarget(const std::shared_ptr<GoalTarget>& goal) const {
  if (!goal || !goal->mUnit || !goal->mUnit->isLive()) return false;
  const auto kind = goal->mTargetType;
  if (static_cast<int32_t>(kind) > 10) return false;
  const auto& unit = goal->mUnit;
  switch (kind) {
    case InputTargetType::BuffTarget:
      return true;
    case InputTargetType::SelectTarget:
      return Character::TeamManager::CanAttack(mOwner, unit) && unit->CanBeSelected();
    case InputTargetType::AttackTarget:
    case InputTargetType::KillTarget:
    case InputTargetType::FixedTarget:
    case InputTargetType::AttackYouTarget:
    case InputTargetType::TauntTarget:
    case InputTargetType::GuardTarget:
      // CanBeSelected is not asked here, so an attack goal can outlast a selection of the same
      // unit.
      return Character::TeamManager::CanAttack(mOwner, unit);
    default:
      return false;
  }
}

void TargetingSystem::CheckGoals() {
  // Walks the kind list, not the map, and clears through SetGoalTarget so that the behaviour
  // system is told too.
  for (auto kind : mGoalTypes) {
    auto it = mGoals.find(kind);
    if (it != mGoals.end() && it->second && !CheckGoalTarget(it->second)) SetGoalTarget(kind, Unit());
  }
}

void TargetingSystem::ClearTargets() {
  for (auto kind : mGoalTypes) {
    mGoals[kind] = nullptr;
    if (mBehaviorSystem) mBehaviorSystem->SetInputTarget(kind, nullptr);
  }
}

TargetingSystem::Unit TargetingSystem::OutputUnit(OutputTargetType kind) const {
  if (!mBehaviorSystem) return Unit();
  Unit u = mBehaviorSystem->GetOutputUnit(kind);
  return u ? u : Unit();
}

TargetingSystem::Unit TargetingSystem::GetAttackTarget() const {
  return OutputUnit(OutputTargetType::OutputAttackTarget);
}
TargetingSystem::Unit TargetingSystem::GetSelectTarget() const { return OutputUnit(OutputTargetType::SelectTarget); }
TargetingSystem::Unit TargetingSystem::GetTreeAtkTarget() const {
  return OutputUnit(OutputTargetType::TreeAttackTarget);
}

namespace {
// The live unit of a goal in the table, or none.
TargetingSystem::Unit GoalUnit(const std::map<InputTargetType, std::shared_ptr<GoalTarget>>& goals,
                               InputTargetType kind) {
  auto it = goals.find(kind);
  const GoalTarget* goal = it == goals.end() ? nullptr : it->second.get();
  // A goal whose unit is gone gives none, just as a missing or cleared goal does.
  return goal && goal->mUnit ? goal->mUnit.lock() : TargetingSystem::Unit();
}
}  // namespace

TargetingSystem::Unit TargetingSystem::GetAttackYouTarget() const {
  return GoalUnit(mGoals, InputTargetType::AttackYouTarget);
}

TargetingSystem::Unit TargetingSystem::GetGuardTarget() const { return GoalUnit(mGoals, InputTargetType::GuardTarget); }

// Reads the selection from the behaviour system's output, not from the goal table, so without a
// behaviour system it returns false.
bool TargetingSystem::SelectAliveSelectedTarget() {
  Unit selected = GetSelectTarget();
  if (!selected || !selected->isLive()) return false;
  SetGoalTarget(InputTargetType::AttackTarget, selected);
  return true;
}

TargetingSystem::Unit TargetingSystem::UnitById(int32_t id) {
  auto* map = Battle::MapManager::Instance().get();
  return map ? map->GetUnit(id) : Unit();
}

bool TargetingSystem::AutoBattleNow() {
  if (!Battle::GameManager::isPlaying()) return false;
  auto gm = Battle::GameManager::Instance();
  return gm && gm->m_GameAuto();
}

bool TargetingSystem::SelectFirstSensedOpponent(SortType sort) {
  if (!mSensoryMemory) return false;
  const auto& list = mSensoryMemory->GetListOfRecentlySensedOpponents(Relation::Hostility, Character::TargetTag::All,
                                                                      true, true, sort, FindType::None, 0);
  // An empty result leaves the present attack goal as it was; the caller decides whether to drop
  // it.
  if (!list || list->empty()) return false;
  SetGoalTarget(InputTargetType::AttackTarget, list->front());
  return true;
}

bool TargetingSystem::SelectMapOpponent(SortType sort) {
  if (!mSensoryMemory) return false;
  Unit target = mSensoryMemory->GetTargetOfMapOpponents(sort);
  // A dead unit counts as no opponent, and the old attack goal stays.
  if (!target || !target->isLive()) return false;
  SetGoalTarget(InputTargetType::AttackTarget, target);
  return true;
}

}  // namespace OmbrelClient::AI
