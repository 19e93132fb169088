/*
 * Moves the caster toward a fixed point in timed steps from a coroutine. The coroutine waits out
 * the delay, locks the caster through OnMoveStart, steps with MoveDelta until a limit is met and
 * then destroys the action. OnStop unlocks the caster through OnMoveEnd, and took_ carries what
 * was locked from one to the other.
 */
#include "actions/ChongZhuangAction.h"

#include "config_data/PerformData.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"
#include "units/EntityFacadeForAnimController.h"
#include "units/StateType.h"
#include "units/UnitCollider.h"

namespace OmbrelClient::Character {

namespace {

constexpr const char* kChargeLayer = "ChongZhuang";

// A control effect that holds the unit's movement and AI and gives them back
// at its own end.
bool HeldByControl(const Entity& unit) {
  // DingShen is left out because it holds back movement alone: OnMoveEnd tests it separately and
  // still returns AI control under it.
  return unit.In(StateType::YunXuan) || unit.In(StateType::BingDong) || unit.In(StateType::ShiHua) ||
         unit.In(StateType::Imprisonment);
}

}  // namespace

void ChongZhuangAction::OnPlay() {
  curTime = 0;
  curDistance = 0;
  MissileAction::OnPlay();
}

void ChongZhuangAction::OnStop() {
  StopActions();
  mCoroutineManager()->StopAllCoroutine();
  // Comes after the coroutines are stopped, so that no later step moves a caster already given
  // back.
  OnMoveEnd();
}

void ChongZhuangAction::OnDestroy() { MissileAction::OnDestroy(); }

std::optional<engine::Vector3> ChongZhuangAction::GetTargetPosition() { return targetPosition; }

void ChongZhuangAction::OnHit(const std::shared_ptr<BaseAction>& action, const engine::Ref<Entity>&) {
  if (action) action->Destroy();
}

engine::Routine ChongZhuangAction::Missile_Coroutine() {
  return Run(std::static_pointer_cast<ChongZhuangAction>(shared_from_this()));
}

// Holds the action weakly, so a waiting coroutine does not keep it alive. Each strong pointer
// stays in a scope that closes before the next co_yield, and every resume has to ask for the
// action again.
engine::Routine ChongZhuangAction::Run(std::weak_ptr<ChongZhuangAction> weak) {
  auto live = [&weak] { return LiveAction(weak); };
  float delay = 0;
  if (auto self = live()) delay = self->data ? self->data->effect_delay : 0.0f;
  else co_return;
  if (delay > 0) co_yield engine::WaitForSeconds(delay);
  {
    auto self = live();
    if (!self) co_return;
    self->SetPosition();
    self->OnMoveStart();
    self->totalTime = self->data ? self->data->effectParam1 : 0.0f;
    if (!self->targetPosition) self->targetPosition = engine::Vector3{0, 0, 0};
    const engine::Vector3 from =
        self->action_unit && self->action_unit->mTransform() ? self->action_unit->mTransform()->position()
                                                             : engine::Vector3{};
    // Measured after the delay, so the limit counts from where the caster stands when the run
    // begins.
    self->totalDistance = engine::Vector3::Distance(*self->targetPosition, from);
    self->speed = self->EffectSpeed();
  }
  while (true) {
    {
      auto self = live();
      if (!self) co_return;
      if (!self->isActive() || !self->transform()) break;
      self->curTime += kStepTime;
      // Tested before the move: with a limit of 0.5 and steps of 0.033, the 16th step reaches
      // 0.528 and ends the run after 15 moves.
      if (self->totalTime != 0 && self->curTime > self->totalTime) break;
      const float stepLength = self->speed * kStepTime;
      self->curDistance += stepLength;
      // curDistance sums the intended steps, not the ground covered, so a blocked caster stops
      // too: at 0.33 a step with 3 to go, the tenth step reaches 3.3.
      if (self->totalDistance != 0 && self->curDistance > self->totalDistance) break;
      // Stays 0 when MoveDelta finds no caster or transform, which ends the run as an arrival
      // would.
      float remaining = 0;
      self->MoveDelta(*self->targetPosition, stepLength, remaining);
      if (remaining <= kArriveDistance) break;
    }
    co_yield engine::WaitForSeconds(kStepTime);
  }
  if (auto self = live()) self->Destroy();
}

void ChongZhuangAction::MoveDelta(const engine::Vector3& targetPos, float moveSpeedDelta, float& currentDistance) {
  if (!action_unit || !action_unit->mTransform()) return;
  engine::Transform* unitNode = action_unit->mTransform().get();
  const engine::Vector3 direction = targetPos - unitNode->position();
  // A zero direction gives no heading, so a caster exactly on the point keeps its rotation.
  if (direction.sqrMagnitude() > 0) unitNode->set_rotation(engine::Quaternion::LookRotation(direction));
  if (action_unit->unitCollider) action_unit->unitCollider->Move(unitNode->forward() * moveSpeedDelta);
  currentDistance = engine::Vector3::Distance(targetPos, unitNode->position());
}

void ChongZhuangAction::OnMoveStart() {
  // A second call must not record again: it would note the switches as already off, and OnMoveEnd
  // would leave them off.
  if (!action_unit || took_.any) return;
  Entity& unit = *action_unit;
  took_ = Took{};
  took_.any = true;
  took_.move = unit.isCanMove;
  took_.attack = unit.isCanAttack;
  took_.action = unit.isCanAction;
  took_.ai = unit.isCanAIControl;
  unit.isCanMove = false;
  unit.isCanAttack = false;
  unit.isCanAction = false;
  unit.SetCanAIControl(false);
  if (unit.unitCollider) {
    auto go = unit.unitCollider->gameObject();
    const int32_t before = go ? go->layer() : -1;
    unit.unitCollider->ChangeLayer(kChargeLayer);
    took_.layer = go && go->layer() != before;
  }
  unit.State(StateType::WuDi).Add();
  took_.wudi = true;
}

void ChongZhuangAction::OnMoveEnd() {
  if (!took_.any) return;
  // Copied and cleared before anything is given back, so a call that comes back here meanwhile
  // returns at once and nothing is returned twice.
  const Took took = took_;
  took_ = Took{};
  if (!action_unit) return;
  Entity& unit = *action_unit;
  if (took.layer && unit.unitCollider) unit.unitCollider->RevertLayer();
  const bool alive = unit.isLive();
  const bool held = HeldByControl(unit);
  if (alive) {
    // The control states are read now, not at the start, so a stun that landed during the run also
    // keeps movement off.
    if (took.move && !held && !unit.In(StateType::DingShen)) unit.isCanMove = true;
    if (took.attack) unit.isCanAttack = true;
    if (took.action) unit.isCanAction = true;
    if (took.ai && !held) unit.SetCanAIControl(true);
  }
  if (auto facade = unit.FacadeAnimController()) facade->ResetAnimState();
  if (took.wudi) unit.State(StateType::WuDi).Remove();
}

}  // namespace OmbrelClient::Character
