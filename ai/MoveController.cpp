/*
 * Gates a unit's move requests and passes them to its agent, and carries out turns itself. OnInit
 * sets up the agent and the around points, the later hooks drive the agent, and OnExit drops the
 * points. A move first passes the checks, then interrupts the current action, then reaches the
 * agent. Smooth turns share TaskTurn, so StopTurn has to clear the old one before another starts.
 */
#include "ai/MoveController.h"

#include "ai/DestinationManager.h"
#include "core/tasks/Task.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace OmbrelClient::AI {

using Core::Model::SkillInterruptType;

namespace {
engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }
}  // namespace

void MoveController::OnInit() {
  auto owner = self();
  if (!owner) return;
  if (isMovingEntity) {
    // The agent is added once and its pointer is kept even through OnExit, so a later init starts
    // the same one again.
    if (!navAgent)
      if (auto* f = owner->FacadeUnitComponentManager()) navAgent = f->AddUnitComponent<NavgationMeshAgent>();
    if (navAgent) navAgent->OnInit();
  }
  // Kept if already there, so that a repeated init does not throw away slots that attackers hold.
  if (!mDestination) mDestination = DestinationManager::CreateDestination(owner->mTransform(), ArroundPointType::Circle);
}

void MoveController::OnStart() {
  if (navAgent) navAgent->OnStart();
}
void MoveController::OnUpdate(float deltaTime) {
  if (navAgent) navAgent->OnUpdate(deltaTime);
}
void MoveController::OnStop() {
  if (navAgent) navAgent->OnStop();
}
void MoveController::OnExit() {
  if (mDestination) {
    mDestination->ClearArroundPionts();
    if (auto owner = self()) DestinationManager::RemoveDestination(owner->mTransform());
    mDestination.reset();
  }
  if (navAgent) navAgent->OnExit();
}

bool MoveController::isMoving() const { return navAgent && navAgent->isMoving(); }
bool MoveController::CheckReached() const { return !navAgent || navAgent->CheckReached(); }
int32_t MoveController::GetTagsChange() const { return navAgent ? navAgent->GetTagsChange() : 0; }
bool MoveController::IsPointWalkable(engine::Vector3 point) const { return !navAgent || navAgent->IsPointWalkable(point); }

engine::Vector3 MoveController::GetNearestWalkableNode(engine::Vector3 point) {
  if (navAgent) return navAgent->GetNearestWalkableNode(point);
  auto owner = self();
  return owner && owner->transform() ? owner->transform()->position() : engine::Vector3{};
}

engine::Ref<engine::Transform> MoveController::AssignNavTarget(const Unit& target, DistanceToTargetType kind) {
  return navAgent ? navAgent->AssignNavTarget(target, kind) : engine::Ref<engine::Transform>();
}

void MoveController::StopMove() {
  if (navAgent) navAgent->StopMove();
}

void MoveController::MoveToTarget(const Unit& target, float stop_distance) {
  auto owner = self();
  if (!navAgent || !target || !owner || !owner->CanMove()) return;
  // Interrupts only after the checks, so a refused move leaves the running attack or skill alone.
  owner->InterruptAction(SkillInterruptType::Force);
  if (stop_distance == -1) stop_distance = owner->GetAttackRange(target);
  const float d = Flat(target->transform()->position() - owner->transform()->position()).magnitude();
  // Uses the stop distance after -1 has been replaced by the real range. With 2.5 the limit is
  // 12.5: a target 12.4 away is near, one at exactly 12.5 is far.
  const auto kind = d < stop_distance + 10 ? DistanceToTargetType::NearByTarget : DistanceToTargetType::FarFromTarget;
  navAgent->MoveToTarget(target, stop_distance, kind);
}

void MoveController::MoveToPoint(std::optional<engine::Vector3> point, float stop_distance) {
  auto owner = self();
  if (!navAgent || !point || !owner || !owner->CanMove()) return;
  owner->InterruptAction(SkillInterruptType::Force);
  navAgent->MoveToPoint(point, stop_distance);
}

std::optional<engine::Vector3> MoveController::GetNearestPoint(const Unit& owner) {
  auto me = self();
  if (!mDestination || !owner || !me) return std::nullopt;
  return mDestination->GetNearestPoint(owner, owner->GetAttackRange(me));
}
std::optional<engine::Vector3> MoveController::GetNearestPointOffset(const Unit& owner) {
  auto me = self();
  if (!mDestination || !owner || !me) return std::nullopt;
  return mDestination->GetNearestPointOffset(owner, owner->GetAttackRange(me));
}
void MoveController::ReleaseArroundPoint(const Unit& owner) {
  auto me = self();
  if (mDestination && owner && me) mDestination->ReleasePoint(owner, owner->GetAttackRange(me));
}

std::shared_ptr<Tasks::Task> MoveController::TurnToTarget(std::optional<engine::Vector3> point, bool isFast, bool) {
  auto owner = self();
  if (!owner || !owner->isLive() || !owner->CanRoatate() || !point || !owner->transform()) return nullptr;
  // Needed for a fast turn too: a smooth turn still running would pull the unit back toward its
  // old goal at the next step.
  StopTurn();
  engine::Transform* node = owner->transform();
  const engine::Vector3 pos = node->position();
  if (isFast) {
    node->LookAt(engine::Vector3{point->x, pos.y, point->z});
    return nullptr;
  }
  const engine::Vector3 way = Flat(*point - pos);
  // A point straight above or below leaves no ground direction to turn to.
  if (way == engine::Vector3{}) return nullptr;
  const engine::Vector3 dir = way.normalized();
  // A cosine of 0.9 is about 26 degrees; a point closer to straight ahead starts no turn.
  if (engine::Vector3::Dot(dir, node->forward().normalized()) > 0.9f) return nullptr;
  TaskTurn = mCoroutineManager->StartCoroutine(SmoothTurn(engine::Quaternion::LookRotation(dir)), true);
  return TaskTurn;
}

void MoveController::StopTurn() {
  if (!TaskTurn) return;
  // A turn stopped half-way would otherwise leave the agent held still.
  if (TaskTurn->Running() && navAgent) navAgent->EnableRotAndMove(true);
  mCoroutineManager->StopCoroutine(TaskTurn);
  TaskTurn.reset();
}

engine::Routine MoveController::SmoothTurn(engine::Quaternion goal) {
  std::weak_ptr<Character::UnitComponent> weak = weak_from_this();
  auto me = [&] { return std::static_pointer_cast<MoveController>(weak.lock()); };
  if (auto m = me(); m && m->navAgent) m->navAgent->EnableRotAndMove(false);
  float t = 0;  // single precision on purpose: ten steps of 0.01 stay below 0.1
  for (;;) {
    auto m = me();
    auto owner = m ? m->self() : Unit();
    // Unit and node are looked up afresh on each step, as either may go while the task waits; it
    // then ends without touching the agent.
    if (!owner || !owner->transform()) co_return;
    engine::Transform* node = owner->transform();
    // Rounding leaves the sum of ten steps just under 0.1, so an eleventh step can run. The turn
    // is thus limited in time as well and may stop short of the goal.
    if (!(engine::Quaternion::Angle(node->rotation(), goal) > 0 && t < 0.1f)) break;
    t += 0.01f;
    // Each step covers a share of what is left, not of the whole turn: at 1/30 s a frame the share
    // is half, so 90 degrees become 45, then 22.5.
    node->set_rotation(engine::Quaternion::Lerp(node->rotation(), goal, engine::Time::deltaTime() * 15));
    co_yield engine::WaitForSeconds(0.01f);
  }
  if (auto m = me(); m && m->navAgent) m->navAgent->EnableRotAndMove(true);
}

}  // namespace OmbrelClient::AI
