#include "ai/AIManager.h"

#include <algorithm>

#include "ai/AI.h"
#include "ai/MobaVehicle.h"
#include "core/tasks/Task.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

using Character::StateType;

void AIManager::OnInit() {
  auto owner = self();
  if (!owner) return;
  if (!owner->mVehicle) owner->mVehicle = std::make_shared<MobaVehicle>();
  owner->mVehicle->InitVechile(owner->move_speed());
  if (!owner->mRadar) owner->mRadar = std::make_shared<MobaRadar>();
  owner->mRadar->detectionRadius = static_cast<float>(owner->warning_range());
  mTargetingSystem = std::make_shared<TargetingSystem>();
  isActive = true;
}

void AIManager::OnStart() {
  isActive = true;
  if (mTargetingSystem) mTargetingSystem->Start();
  if (auto owner = self(); owner && owner->mAI) owner->mAI->StartAI();
}

void AIManager::OnStop() {
  isActive = false;
  if (mTargetingSystem) {
    mTargetingSystem->ClearTargets();
    mTargetingSystem->Stop();
  }
  auto owner = self();
  if (owner && owner->mAI) owner->mAI->StopAI();
  if (owner && owner->mVehicle) owner->mVehicle->Clear();
  mattackerTimeMap.clear();
  lastKilled_.reset();
}

void AIManager::OnDeath(const Unit&) {
  if (mTargetingSystem) mTargetingSystem->Stop();
  if (auto owner = self(); owner && owner->mAI) owner->mAI->StopAI();
}

void AIManager::OnExit() {
  isActive = false;
  if (preTask) preTask->Stop();
  preTask.reset();
  if (mTargetingSystem) mTargetingSystem->Destroy();
  mTargetingSystem.reset();
  if (auto owner = self(); owner && owner->mVehicle) {
    owner->mVehicle->Clear();
    owner->mVehicle.reset();
  }
  mattackerTimeMap.clear();
  lastKilled_.reset();
}

void AIManager::UpdateAI_State() {
  // The behaviour system that starts or stops the AI by its active test is
  // part of the AI's decision; without it there is nothing to re-evaluate.
}

void AIManager::UpdateAI_Targets(const std::vector<Unit>& targets) {
  auto owner = self();
  if (!isActive || !mTargetingSystem || !owner || !owner->CanAIControl()) return;
  mTargetingSystem->Update(targets);
  if (owner->mVehicle) owner->mVehicle->SetNeighbors(targets);
}

void AIManager::EnableAIStrategy(int type, bool enabled) {
  switch (type) {
    case 1: autoAttack = enabled; break;
    case 2: autoMove = enabled; break;
    case 3: autoAdvance = enabled; break;
    default: break;
  }
}

AIManager::Unit AIManager::GetAttackTarget() const {
  if (!mTargetingSystem) return Unit();
  auto owner = self();
  if (owner && owner->CompareTag("Player") && !owner->In(StateType::ChaoFeng))
    if (auto selected = mTargetingSystem->GetSelectTarget()) return selected;
  return mTargetingSystem->GetAttackTarget();
}

AIManager::Unit AIManager::GetAttackYouTarget() const {
  return mTargetingSystem ? mTargetingSystem->GetAttackYouTarget() : Unit();
}
AIManager::Unit AIManager::GetTreeAtkTarget() const {
  return mTargetingSystem ? mTargetingSystem->GetAttackTarget() : Unit();
}
AIManager::Unit AIManager::GuardTarget() const {
  return mTargetingSystem ? mTargetingSystem->GetGoalTarget(InputTargetType::GuardTarget) : Unit();
}

void AIManager::SetTauntTarget(const Unit& target) {
  if (!mTargetingSystem) return;
  if (auto owner = self()) owner->StopMove();
  mTargetingSystem->SetGoalTarget(InputTargetType::TauntTarget, target);
}

void AIManager::SpecialEffectBegin(SpecialSkillEff) {
  if (!mTargetingSystem) return;
  if (auto owner = self()) owner->StopMove();
}

void AIManager::SpecialEffectEnd(SpecialSkillEff) {}

void AIManager::DefendTower(const Unit&, const Unit&) {
  // No targeting variant defends towers: the call changes nothing.
}

std::vector<AIManager::Unit> AIManager::GetNeighbors() const {
  auto owner = self();
  return owner && owner->mVehicle ? owner->mVehicle->GetNeighbors() : std::vector<Unit>{};
}

std::vector<AIManager::Unit> AIManager::GetRecentAttacker(float seconds) const {
  std::vector<Unit> out;
  const float now = engine::Time::time();
  for (const auto& e : mattackerTimeMap)
    if (Unit u(e.attacker.lock()); u && now - e.time < seconds) out.push_back(u);
  return out;
}

namespace {
float GroundDistanceSqr(Character::Entity& a, Character::Entity& b) {
  if (!a.transform() || !b.transform()) return 0;
  engine::Vector3 d = a.transform()->position() - b.transform()->position();
  return d.x * d.x + d.z * d.z;
}
}  // namespace

void AIManager::OnWound(const Unit& attacker, float) {
  auto owner = self();
  if (!attacker || !owner) return;
  const float w = static_cast<float>(owner->warning_range());
  if (GroundDistanceSqr(*owner, *attacker) <= w * w) {
    Unit current = GetAttackYouTarget();
    const bool heroOrBoss = attacker->isHero() || attacker->isBoss();
    if (!current || !current->isLive() ||
        (current.raw() != attacker.raw() &&
         (current->GetAttackTarget().raw() != owner.raw() || (current->isMonster() && heroOrBoss))))
      AddTask(attacker);
  }
  const float now = engine::Time::time();
  std::erase_if(mattackerTimeMap, [&](const AttackTime& e) {
    Unit u(e.attacker.lock());
    return !u || u.raw() == attacker.raw() || now - e.time > mfMaxAttackerKeepTime;
  });
  mattackerTimeMap.push_back({attacker.shared(), now});
}

void AIManager::AddTask(const Unit& attacker) {
  if (preTask) preTask->Stop();
  std::weak_ptr<Character::UnitComponent> weak = weak_from_this();
  std::weak_ptr<Character::Entity> who = attacker.shared();
  preTask = std::make_shared<Tasks::Task>(
      [](std::weak_ptr<Character::UnitComponent> weak, std::weak_ptr<Character::Entity> who) -> engine::Routine {
        if (auto m = std::static_pointer_cast<AIManager>(weak.lock()))
          m->SetAttackYouTarget(Unit(who.lock()));
        co_yield engine::WaitForSeconds(2);
        if (auto m = std::static_pointer_cast<AIManager>(weak.lock())) {
          m->SetAttackYouTarget(Unit());
          m->preTask.reset();
        }
      }(weak, who),
      true);
}

}  // namespace OmbrelClient::AI
