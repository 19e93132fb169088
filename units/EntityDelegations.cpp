// The unit's one-line operations over its components: each looks its
// component up and forwards the call, or answers its fallback without it.
#include "ai/AI.h"
#include "ai/AIManager.h"
#include "ai/MobaVehicle.h"
#include "ai/MoveController.h"
#include "ai/NavgationMeshAgent.h"
#include "ai/Queue.h"
#include "ai/QueueManager.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "config_data/ConfigRow.h"
#include "core/log/ClientLogger.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "skills/AttackController.h"
#include "skills/CrickTime.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

using Core::Model::SkillInterruptType;
using Unit = engine::Ref<Entity>;

// ---- skills

Entity::SkillPtr Entity::getSkillById(const std::string& skillId) {
  auto* m = skillManager().get();
  return m ? m->getSkillById(skillId) : nullptr;
}
Entity::SkillPtr Entity::getSkillByIndex(int32_t skill_index) {
  auto* m = skillManager().get();
  return m ? m->getSkillByIndex(skill_index) : nullptr;
}
const std::vector<Entity::SkillPtr>* Entity::getSkillsByIndex(int32_t skill_index) {
  auto* m = skillManager().get();
  return m ? m->getSkillsByIndex(skill_index) : nullptr;
}
std::optional<std::string> Entity::getSkillIdByIndex(int32_t skill_index) {
  auto* m = skillManager().get();
  return m ? m->getSkillIdByIndex(skill_index) : std::nullopt;
}
int32_t Entity::getSkillIndexById(const std::string& skill_id) {
  auto* m = skillManager().get();
  return m ? m->getSkillIndexById(skill_id) : -1;
}
Entity::SkillPtr Entity::getAttackByIndex(int32_t skill_index) {
  auto* m = skillManager().get();
  return m ? m->getAttackByIndex(skill_index) : nullptr;
}
Entity::SkillPtr Entity::getAttackById(const std::string& attackName) {
  auto* m = skillManager().get();
  return m ? m->getAttackById(attackName) : nullptr;
}
Entity::SkillPtr Entity::getSkillOrAttackById(const std::string& skillName) {
  if (auto s = getSkillById(skillName)) return s;
  return getAttackById(skillName);
}
int32_t Entity::GetSkillLevel(const std::string& skill_id) {
  auto s = getSkillById(skill_id);
  return s ? s->skillLevel : 0;
}
const Entity::SkillIds* Entity::GetSkills() {
  auto* m = skillManager().get();
  return m ? &m->ShowSkills() : nullptr;
}
const Entity::SkillIds* Entity::GetUnlockSkills() {
  auto* m = skillManager().get();
  return m ? &m->UnlockSkills() : nullptr;
}
const Entity::SkillIds* Entity::GetInitiativeSkills() {
  auto* m = skillManager().get();
  return m ? &m->InitiativeSkills() : nullptr;
}
const Entity::SkillIds* Entity::GetPassiveSkills() {
  auto* m = skillManager().get();
  return m ? &m->PassiveSkills() : nullptr;
}
int32_t Entity::GetSkillPropority(int32_t skill_index) {
  auto* m = skillManager().get();
  return m ? m->GetSkillPropority(skill_index) : 0;
}
bool Entity::isSkillUnLock(const std::string& skill_id) {
  auto* m = skillManager().get();
  return m && m->isSkillUnLock(skill_id);
}
float Entity::GetSkillCDTimeInConfig(const std::string& skill_id) {
  auto* m = skillManager().get();
  return m ? m->GetSkillCDTime(skill_id) : -1.0f;
}
float Entity::GetSkillPublicCDTimeInConfig(const std::string& skill_id) {
  auto* m = skillManager().get();
  return m ? m->GetPublicCDTime(skill_id) : -1.0f;
}
void Entity::ReplaceSkill(const std::string& sourceId, const std::string& targetId) {
  if (auto* m = skillManager().get()) m->ReplaceSkill(sourceId, targetId);
}
void Entity::ReplaceAttack(const std::string& sourceId, const std::string& targetId) {
  if (auto* m = skillManager().get()) m->ReplaceAttack(sourceId, targetId);
}

// ---- casting

void Entity::ComboAttack(const Unit& target) {
  if (atkController) atkController->ComboAttack(target);
}
void Entity::Conjure(const std::string& skillId, const Unit& target, std::optional<engine::Vector3> targetPos) {
  if (atkController) atkController->Conjure(skillId, target, targetPos);
}
void Entity::Conjure(const std::string& skillId, std::optional<engine::Vector3> targetPos) {
  Conjure(skillId, Unit(), targetPos);
}
void Entity::Conjure(int32_t index, const Unit& target, std::optional<engine::Vector3> targetPos) {
  if (!skillManager()) return;
  if (auto id = getSkillIdByIndex(index)) Conjure(*id, target, targetPos);
}
void Entity::Conjure(int32_t index, std::optional<engine::Vector3> targetPos) { Conjure(index, Unit(), targetPos); }
void Entity::Conjure_Force(const std::string& skillId, const Unit& target, std::optional<engine::Vector3> targetPos) {
  if (atkController) atkController->ConjureForce(skillId, target, targetPos);
}
void Entity::Conjure_Force_ForLua(const std::string& skillId, const Unit& target, engine::Vector3 pos) {
  Conjure_Force(skillId, target, pos);
}
void Entity::StopAction(const std::string& skill_id) {
  if (atkController) atkController->Stop(skill_id);
}
void Entity::InterruptAction(SkillInterruptType type) {
  if (atkController) atkController->Interrupt(type);
}
bool Entity::CheckSkillCondition(const std::string& skillId) {
  return atkController && atkController->CheckSkillCondition(skillId);
}
bool Entity::CheckSkillCondition(int32_t skillIndex) {
  return atkController && atkController->CheckSkillCondition(skillIndex);
}
bool Entity::IsAttackCasting() { return atkController && atkController->IsCurAttackCasting(); }
bool Entity::IsSkillCasting() { return atkController && atkController->IsCurSkillCasting(); }
bool Entity::IsAttacking() { return IsAttackCasting() || IsSkillCasting(); }
bool Entity::CanInterrupt(SkillInterruptType type) {
  return atkController && (atkController->CanInterruptAttack(type) || atkController->CanInterruptSkill(type));
}

// ---- per-skill timers

void Entity::SetCDTime(const std::string& skill_id, float cd_time) {
  if (crickTime) crickTime->SetSkillCDTime(skill_id, cd_time);
}
float Entity::GetCDTime(const std::string& skill_id) { return crickTime ? crickTime->GetSkillCDtime(skill_id) : 0.0f; }
void Entity::SetPublicCDTime(float cd_time) {
  if (!crickTime) return;
  for (const auto& id : skills) crickTime->SetPublicCD(id, cd_time);
}
float Entity::GetPublicCDTime(const std::string& skill_id) {
  return crickTime ? crickTime->GetPublicCD(skill_id) : 0.0f;
}

// ---- movement

void Entity::StopMove() {
  if (auto* m = moveController().get()) m->StopMove();
}
bool Entity::isMoving() {
  auto* m = moveController().get();
  return m && m->isMoving();
}
void Entity::MoveToPoint(std::optional<engine::Vector3> point, float stop_distance) {
  if (auto* m = moveController().get()) m->MoveToPoint(point, stop_distance);
}
void Entity::MoveToPoint(const engine::Ref<engine::Transform>& target, float stop_distance) {
  if (target) MoveToPoint(std::optional<engine::Vector3>(target->position()), stop_distance);
}
void Entity::MoveToTarget(const Unit& target, float stop_distance) {
  if (auto* m = moveController().get()) m->MoveToTarget(target, stop_distance);
}
void Entity::MoveToHoster(const Unit& hoster) {
  if (hoster && hoster->isLive()) MoveToPoint(std::optional<engine::Vector3>(hoster->GetQueuePoint(QueueIndex)), -1);
}
std::optional<engine::Vector3> Entity::GetHosterQueuePoint(const Unit& hoster) {
  if (!hoster) return std::nullopt;
  return hoster->GetQueuePoint(QueueIndex);
}
bool Entity::CheckReached() {
  auto* m = moveController().get();
  return !m || m->CheckReached();
}
engine::Ref<engine::Transform> Entity::AssignNavTarget(const Unit& target, AI::DistanceToTargetType kind) {
  auto* m = moveController().get();
  return m ? m->AssignNavTarget(target, kind) : engine::Ref<engine::Transform>();
}
engine::Vector3 Entity::GetNearestWalkableNode(engine::Vector3 point) {
  if (auto* m = moveController().get()) return m->GetNearestWalkableNode(point);
  return transform() ? transform()->position() : engine::Vector3{};
}
bool Entity::IsPointWalkable(engine::Vector3 point) {
  auto* m = moveController().get();
  return !m || m->IsPointWalkable(point);
}
std::shared_ptr<AI::NavgationMeshAgent> Entity::GetNavgationAgent() {
  auto* m = moveController().get();
  return m ? m->navAgent : nullptr;
}
int32_t Entity::GetTagsChange() {
  auto* m = moveController().get();
  return m ? m->GetTagsChange() : 0;
}
std::optional<engine::Vector3> Entity::GetNearestPoint(const Unit& owner) {
  auto* m = moveController().get();
  return m ? m->GetNearestPoint(owner) : std::nullopt;
}
std::optional<engine::Vector3> Entity::GetNearestPointOffset(const Unit& owner) {
  auto* m = moveController().get();
  return m ? m->GetNearestPointOffset(owner) : std::nullopt;
}
void Entity::ReleaseArroundPoint(const Unit& owner) {
  if (auto* m = moveController().get()) m->ReleaseArroundPoint(owner);
}
std::shared_ptr<Tasks::Task> Entity::TurnToTarget(const engine::Ref<engine::Transform>& target) {
  if (!target) return nullptr;
  return TurnToTarget(std::optional<engine::Vector3>(target->position()), true, true);
}
std::shared_ptr<Tasks::Task> Entity::TurnToTarget(std::optional<engine::Vector3> point, bool isFast, bool isForce) {
  auto* m = moveController().get();
  return m ? m->TurnToTarget(point, isFast, isForce) : nullptr;
}

engine::Vector3 Entity::GetQueuePoint(int32_t queue_index) {
  if (!CompareTag("Player")) return {};
  if (!mQueue) {
    auto heroes = Battle::MapManager::Instance()->GetPlayers();
    const int32_t count = heroes ? static_cast<int32_t>(heroes->size()) : 0;
    mQueue = AI::QueueManager::CreateQueue(mTransform(), AI::QueueType::Rect, count);
  }
  return mQueue ? mQueue->GetPosition_A(queue_index) : engine::Vector3{};
}

// ---- AI and memory

void Entity::UpdateAI_Targets(const std::vector<Unit>& targets) {
  if (!Battle::GameManager::isPlaying()) return;
  if (auto* ai = aiManager().get()) ai->UpdateAI_Targets(targets);
}
void Entity::GuardTower(const Unit& attacker, const Unit& tower) {
  if (auto* ai = aiManager().get()) ai->DefendTower(attacker, tower);
}
std::shared_ptr<AI::MobaVehicle> Entity::GetVechicle() { return aiManager() ? mVehicle : nullptr; }
std::vector<Unit> Entity::GetNeighbors() {
  auto* ai = aiManager().get();
  return ai ? ai->GetNeighbors() : std::vector<Unit>{};
}
void Entity::EnableAIStrategy(int32_t type, bool enabled) {
  if (auto* ai = aiManager().get()) ai->EnableAIStrategy(type, enabled);
}
void Entity::SetTauntTarget(const Unit& target) {
  if (auto* ai = aiManager().get()) ai->SetTauntTarget(target);
}
void Entity::SetAttackYouTarget(const Unit& target) {
  if (auto* ai = aiManager().get()) ai->SetAttackYouTarget(target);
}
void Entity::SetSkillHitedTarget(const Unit& target) {
  if (auto* ai = aiManager().get()) ai->SetSkillHitedTarget(target);
}
void Entity::SetSkillHitedYouTarget(const Unit& target) {
  if (auto* ai = aiManager().get()) ai->SetSkillHitedYouTarget(target);
}
void Entity::SetAttackedYouTarget(const Unit& target) {
  if (auto* ai = aiManager().get()) ai->SetAttackedYouTarget(target);
}
Unit Entity::GetTreeAtkTarget() {
  auto* ai = aiManager().get();
  return ai ? ai->GetTreeAtkTarget() : Unit();
}
Unit Entity::GetAttackYouTarget() {
  auto* ai = aiManager().get();
  return ai ? ai->GetAttackYouTarget() : Unit();
}
Unit Entity::GetSkillHitedTarget() {
  auto* ai = aiManager().get();
  return ai ? ai->SkillHitedTarget() : Unit();
}
Unit Entity::GetSkillHitedYouTarget() {
  auto* ai = aiManager().get();
  return ai ? ai->SkillHitedYouTarget() : Unit();
}
Unit Entity::GetAttackedYouTarget() {
  auto* ai = aiManager().get();
  return ai ? ai->AttackedYouTarget() : Unit();
}
Unit Entity::GetLastKilledTarget() {
  auto* ai = aiManager().get();
  return ai ? ai->LastKilledTarget() : Unit();
}
void Entity::SetLastKilledTarget(const Unit& target) {
  if (!target) return;
  if (auto* ai = aiManager().get()) ai->SetLastKilledTarget(target);
}
int32_t Entity::GetTargetHatredValue(const Unit& target) {
  auto* ai = aiManager().get();
  return ai ? ai->GetTargetHatredValue(target) : 0;
}
int32_t Entity::GetTargetPorityValue(const Unit& target) {
  auto* ai = aiManager().get();
  return ai ? ai->GetTargetPorityValue(target) : 0;
}
bool Entity::isFighting() { return mAI && mAI->isFighting(); }
bool Entity::isPursue() { return mAI && mAI->isPursue(); }
void Entity::RemoveAI() {
  if (mAI) engine::Destroy(mAI);
  mAI = engine::Ref<AI::AI>();
}
void Entity::onTargetSelected() { broadCastMsg("onUpdateMoveTarget", false); }

void Entity::SortPlayerSkills() {
  auto* m = skillManager().get();
  if (!m) return;
  for (const auto& id : m->ActiveInitiativeSkills()) {
    auto s = getSkillById(id);
    if (!s) continue;
    // A skill without a row keeps its priority.
    auto row = Core::Model::ConfigRow::Find("SysSkillMainVo", s->skillMainId());
    if (row) s->priority = row.Text("skill_num");
  }
  if (mAI) mAI->SortSkills();
}

// ---- targets

Unit Entity::GetAttackTarget() {
  if (auto* ai = aiManager().get())
    if (auto t = ai->GetAttackTarget()) return t;
  return FakeAttackTarget();
}

Unit Entity::FakeAttackTarget() const {
  Unit t(mfakeAttackTarget.lock());
  return t && t->isLive() ? t : Unit();
}

}  // namespace OmbrelClient::Character
