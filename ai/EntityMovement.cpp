// The unit's operations over its movement, formation seat and AI (declared
// with the unit in units/Entity.h, defined here beside what they reach):
// each looks its component up and forwards the call, or answers its fallback
// without it.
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
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::AI {

// The navigation agents' marker node is the battle controller's.
engine::Ref<engine::Transform> NavgationAgent::mNavTargets() { return Battle::GameManager::GetNavTarget(); }

}  // namespace OmbrelClient::AI

namespace OmbrelClient::Character {

using Unit = engine::Ref<Entity>;

// ---- the AI and movement components

const std::shared_ptr<AI::AIManager>& Entity::aiManager() {
  // The member serves as the facade's cache slot. Without a facade the member is answered as it
  // stands, which may be null, so callers test the result.
  return m_facadeUnitComponentManager ? m_facadeUnitComponentManager->Cache(maiManager) : maiManager;
}
void Entity::set_aiManager(std::shared_ptr<AI::AIManager> value) {
  // Without a facade the value is dropped and the member stays unchanged.
  if (m_facadeUnitComponentManager) m_facadeUnitComponentManager->Assign(maiManager, std::move(value));
}

const std::shared_ptr<AI::MoveController>& Entity::moveController() {
  return m_facadeUnitComponentManager ? m_facadeUnitComponentManager->Cache(mMoveController) : mMoveController;
}
void Entity::set_moveController(std::shared_ptr<AI::MoveController> value) {
  // As with set_aiManager, nothing is stored without a facade.
  if (m_facadeUnitComponentManager) m_facadeUnitComponentManager->Assign(mMoveController, std::move(value));
}

// Reads the member directly instead of calling aiManager(), so a refresh does not go through the
// facade's cache; with the member still null nothing happens.
void Entity::RefreshAI() {
  if (maiManager) maiManager->UpdateAI_State();
}

// ---- movement

void Entity::StopMove() {
  if (auto* m = moveController().get()) m->StopMove();
}
bool Entity::isMoving() {
  auto* m = moveController().get();
  return m && m->isMoving();
}
// An empty point is passed on to the controller, not filtered here.
void Entity::MoveToPoint(std::optional<engine::Vector3> point, float stop_distance) {
  if (auto* m = moveController().get()) m->MoveToPoint(point, stop_distance);
}
void Entity::MoveToPoint(const engine::Ref<engine::Transform>& target, float stop_distance) {
  // The position is read once, so the unit heads for where the target stood at the call.
  // MoveToTarget hands over the unit itself instead.
  if (target) MoveToPoint(std::optional<engine::Vector3>(target->position()), stop_distance);
}
void Entity::MoveToTarget(const Unit& target, float stop_distance) {
  if (auto* m = moveController().get()) m->MoveToTarget(target, stop_distance);
}
void Entity::MoveToHoster(const Unit& hoster) {
  // The seat belongs to the host's queue but is picked by this unit's own QueueIndex. A missing or
  // dead host leaves the present movement untouched.
  if (hoster && hoster->isLive()) MoveToPoint(std::optional<engine::Vector3>(hoster->GetQueuePoint(QueueIndex)), -1);
}
// Unlike MoveToHoster this does not ask whether the host is alive; only a null host gives no
// point.
std::optional<engine::Vector3> Entity::GetHosterQueuePoint(const Unit& hoster) {
  if (!hoster) return std::nullopt;
  return hoster->GetQueuePoint(QueueIndex);
}
bool Entity::CheckReached() {
  auto* m = moveController().get();
  // A unit without a controller counts as arrived, so code waiting for the end of a move is not
  // held up by it.
  return !m || m->CheckReached();
}
engine::Ref<engine::Transform> Entity::AssignNavTarget(const Unit& target, AI::DistanceToTargetType kind) {
  auto* m = moveController().get();
  return m ? m->AssignNavTarget(target, kind) : engine::Ref<engine::Transform>();
}
engine::Vector3 Entity::GetNearestWalkableNode(engine::Vector3 point) {
  if (auto* m = moveController().get()) return m->GetNearestWalkableNode(point);
  // The fallback is the unit's own position, not the requested point, and the zero vector when it
  // has no transform either.
  return transform() ? transform()->position() : engine::Vector3{};
}
bool Entity::IsPointWalkable(engine::Vector3 point) {
  auto* m = moveController().get();
  // Without a controller every point counts as walkable.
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
  // Turns toward the target's position at the time of the call, with both the fast and the force
  // option on.
  return TurnToTarget(std::optional<engine::Vector3>(target->position()), true, true);
}
std::shared_ptr<Tasks::Task> Entity::TurnToTarget(std::optional<engine::Vector3> point, bool isFast, bool isForce) {
  auto* m = moveController().get();
  // The task is null without a controller, so a caller must test it before waiting on it.
  return m ? m->TurnToTarget(point, isFast, isForce) : nullptr;
}

engine::Vector3 Entity::GetQueuePoint(int32_t queue_index) {
  // Only a unit tagged Player hosts a formation. Others answer the zero vector, which
  // GetHosterQueuePoint returns as a set point, not as none.
  if (!CompareTag("Player")) return {};
  // The queue is built on the first request and then kept. Its size is the number of players at
  // that moment: with three heroes listed it is made for three, and a later change in their number
  // does not rebuild it here.
  if (!mQueue) {
    auto heroes = Battle::MapManager::Instance()->GetPlayers();
    const int32_t count = heroes ? static_cast<int32_t>(heroes->size()) : 0;
    mQueue = AI::QueueManager::CreateQueue(mTransform(), AI::QueueType::Rect, count);
  }
  return mQueue ? mQueue->GetPosition_A(queue_index) : engine::Vector3{};
}

// ---- AI and memory

void Entity::UpdateAI_Targets(const std::vector<Unit>& targets) {
  // Targets that arrive while the game is not playing are dropped, not kept for later. The other
  // AI calls below do not make this test.
  if (!Battle::GameManager::isPlaying()) return;
  if (auto* ai = aiManager().get()) ai->UpdateAI_Targets(targets);
}
void Entity::GuardTower(const Unit& attacker, const Unit& tower) {
  if (auto* ai = aiManager().get()) ai->DefendTower(attacker, tower);
}
// The vehicle is answered only while the unit has an AI manager, even if the member is set.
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
  // An empty unit stands both for no manager and for no target; callers cannot tell the two apart.
  // The getters below share this.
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
  // A null target is not forwarded, so it cannot replace an earlier kill; the setters above pass
  // null on.
  if (!target) return;
  if (auto* ai = aiManager().get()) ai->SetLastKilledTarget(target);
}
int32_t Entity::GetTargetHatredValue(const Unit& target) {
  auto* ai = aiManager().get();
  // Zero is also the answer without a manager, so it does not prove that the manager rated the
  // target.
  return ai ? ai->GetTargetHatredValue(target) : 0;
}
int32_t Entity::GetTargetPorityValue(const Unit& target) {
  auto* ai = aiManager().get();
  return ai ? ai->GetTargetPorityValue(target) : 0;
}
// Asks the AI component itself, not the manager, so the answer is false once RemoveAI has run.
bool Entity::isFighting() { return mAI && mAI->isFighting(); }
bool Entity::isPursue() { return mAI && mAI->isPursue(); }
void Entity::RemoveAI() {
  if (mAI) engine::Destroy(mAI);
  // The reference is emptied at once, so isFighting, isPursue and SortPlayerSkills skip the AI
  // without depending on when the engine finishes the destruction.
  mAI = engine::Ref<AI::AI>();
}

void Entity::SortPlayerSkills() {
  auto* m = skillManager().get();
  if (!m) return;
  for (const auto& id : m->ActiveInitiativeSkills()) {
    auto s = getSkillById(id);
    // An id that resolves to no skill is passed over; the rest are still updated.
    if (!s) continue;
    // A skill without a row keeps its priority.
    auto row = Core::Model::ConfigRow::Find("SysSkillMainVo", s->skillMainId());
    if (row) s->priority = row.Text("skill_num");
  }
  // Sorting comes last, after the loop has refreshed the priorities from the configuration.
  if (mAI) mAI->SortSkills();
}

// ---- targets

Unit Entity::GetAttackTarget() {
  if (auto* ai = aiManager().get())
    if (auto t = ai->GetAttackTarget()) return t;
  // Reached both without a manager and when the manager has no target.
  return FakeAttackTarget();
}

}  // namespace OmbrelClient::Character
