/*
 * Moves units over time by coroutines. Knock-up, displacement, knock-back, tow and hook work per
 * target: SetState takes the states, locks or layers, StartHighEff runs Steps on the sub-action's
 * own coroutine manager, and RevertState gives back what was taken. The flying kick and the jump
 * move the acting unit itself and run on the action's manager. Across a wait a coroutine holds
 * only a weak reference and asks LiveAction again afterwards, so an action that ended meanwhile is
 * not touched. A movement that is over calls Destroy.
 */
#include "effects/DisplacementHighEffActions.h"

#include <algorithm>
#include <cmath>

#include "battle/GameManager.h"
#include "config_data/HighEffectData.h"
#include "config_data/SkillTypes.h"
#include "core/tasks/CoroutineManager.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "units/AnimationType.h"
#include "units/Entity.h"
#include "units/EntityFacadeForAnimController.h"
#include "units/UnitCollider.h"

namespace OmbrelClient::Character {

namespace {

using Core::Model::SkillInterruptType;
using engine::Vector3;

// The layer a unit is put on while displaced, hooked or kicking; each ChangeLayer to it is paired
// with a RevertLayer.
constexpr const char* kMovedLayer = "ChongZhuang";

constexpr float kJiFeiStep = 0.01f;
constexpr int32_t kJiFeiForce = 10;
constexpr float kWeiyiStep = 0.033f;
// Stands in for a duration of 0 in the record, and also marks the case in which the stuck check
// applies.
constexpr float kWeiyiNoLimit = 2147483648.0f;
constexpr float kStuck = 1e-4f;  // a step shorter than this made no way
// Distance at which the guiding node counts as arrived; the knock-back and the jump share it.
constexpr float kRepleArrived = 0.5f;
constexpr float kRepleSpeedUp = 1.2f;
constexpr float kTowStep = 0.01f;
constexpr float kHookStep = 0.02f;
constexpr float kPullStopsWithin = 1.0f;
constexpr float kKickSpeed = 10.0f;
constexpr float kKickStep = 0.033f;
constexpr float kJumpNearest = 1.0f;
constexpr float kJumpAngle = 70.0f;
constexpr float kRepelStep = 0.01f;

// A landing height: the end point's height kept within 0.1 to 1.
float LandingHeight(float y) { return std::clamp(y, 0.1f, 1.0f); }

// A missing unit or transform gives the origin, so a caller for whom that matters must check the
// unit first.
Vector3 PositionOf(const engine::Ref<Entity>& unit) {
  engine::Transform* t = unit ? unit->transform() : nullptr;
  return t ? t->position() : Vector3();
}

// Sets the position directly, past any collider, unlike MoveBy. It serves for lifting and landing,
// where the exact height is wanted.
void Place(const engine::Ref<Entity>& unit, Vector3 p) {
  if (engine::Transform* t = unit ? unit->transform() : nullptr) t->set_position(p);
}

// A step of the pull: the target moves through its collider.
void MoveBy(const engine::Ref<Entity>& unit, Vector3 motion) {
  if (unit) unit->Move(motion);
}

}  // namespace

// ---- the shared per-target part

DisplacementSubAction::DisplacementSubAction() : tasks_(std::make_shared<Tasks::CoroutineManager>()) {}

void DisplacementSubAction::StartHighEff() { tasks_->StartCoroutine(Steps(), true); }

void DisplacementSubAction::StopHighEff() { tasks_->StopAllCoroutine(); }

// The coroutines are stopped before the target reference is dropped, so no step runs on a
// sub-action that has lost its unit this way.
void DisplacementSubAction::LetGo() {
  tasks_->StopAllCoroutine();
  targetUnit = Unit();
  BaseHighEffAction::LetGo();
}

bool DisplacementSubAction::InAny(std::initializer_list<StateType> states) const {
  // A missing target counts as already being in the state.
  if (!targetUnit) return true;
  return std::any_of(states.begin(), states.end(), [&](StateType s) { return targetUnit->In(s); });
}

bool DisplacementSubAction::TargetLost() const { return !targetUnit || !targetUnit->isLive(); }

// Each Steps that calls this does so before its first movement, so the interrupted action comes to
// its end before the unit is moved.
void DisplacementSubAction::InterruptPassive() const {
  if (targetUnit) targetUnit->InterruptAction(SkillInterruptType::Passive);
}

// ---- knock-up

bool JiFeiSubAction::IsInState() const { return InAny({StateType::WuDi, StateType::JiFei, StateType::MoFaMianYi}); }

// Needs a target: unlike RevertState, it uses targetUnit without a check. The lock is taken and
// released with the same param1.
void JiFeiSubAction::SetState() {
  BaseHighEffAction::SetState();
  targetUnit->State(StateType::JiFei).Add();
  EnableAction(targetUnit, false, data ? data->param1 : 0);
}

void JiFeiSubAction::RevertState() {
  // Stopped in the air, the unit is put back on the ground it left.
  if (lifted_ && targetUnit) Place(targetUnit, base_);
  lifted_ = false;
  EnableAction(targetUnit, true, data ? data->param1 : 0);
  if (targetUnit) targetUnit->State(StateType::JiFei).Remove();
  BaseHighEffAction::RevertState();
}

// The force drops by one per step and is added to the height. The steps add 9, 8 and so on down to
// 0, which peaks at 45 tenths or 4.5 units; then -1 to -9 bring the sum back to 0 on the 19th
// step, where the unit lands.
engine::Routine JiFeiSubAction::Steps() {
  const std::weak_ptr<JiFeiSubAction> weak = std::static_pointer_cast<JiFeiSubAction>(self());
  {
    auto me = LiveAction(weak);
    if (!me) co_return;
    me->InterruptPassive();
    me->base_ = PositionOf(me->targetUnit);
    // Set before the first wait, so a stop at any later step puts the unit back on base_.
    me->lifted_ = true;
  }
  int32_t force = kJiFeiForce;
  int32_t sum = 0;  // tenths of a unit above the base
  for (;;) {
    co_yield engine::WaitForSeconds(kJiFeiStep);
    auto me = LiveAction(weak);
    if (!me) co_return;
    if (me->TargetLost()) {
      me->Destroy();
      co_return;
    }
    if (force > -kJiFeiForce) --force;
    sum += force;
    if (sum > 0) {
      Place(me->targetUnit, me->base_ + Vector3::up * (static_cast<float>(sum) / 10.0f));
      continue;
    }
    Place(me->targetUnit, me->base_);
    // Cleared before Destroy, since the unit already stands on its base and RevertState has
    // nothing left to put back.
    me->lifted_ = false;
    me->Destroy();
    co_return;
  }
}

// ---- displacement along the unit's facing

bool WeiyiSubAction::IsInState() const { return InAny({StateType::WeiYi}); }

void WeiyiSubAction::SetState() {
  BaseHighEffAction::SetState();
  targetUnit->State(StateType::WeiYi).Add();
  targetUnit->SetCanEnableActionHighEff(false);
  targetUnit->ChangeLayer(kMovedLayer);
}

// The limits are read before the coroutine starts. moveSpeed is a length per step, not per second:
// 0.5 every 0.033 seconds is about 15 units a second. The active flag must be set too, because
// Steps ends the action at the first step that finds it cleared.
void WeiyiSubAction::StartHighEff() {
  set_isActive(true);
  moveSpeed = data ? data->param1 : 0;
  moveDistance = data ? data->param2 : 0;
  moveDuration = data && data->param3 != 0 ? data->param3 : kWeiyiNoLimit;
  DisplacementSubAction::StartHighEff();
}

void WeiyiSubAction::StopHighEff() {
  set_isActive(false);
  DisplacementSubAction::StopHighEff();
}

// Undoes SetState in reverse order.
void WeiyiSubAction::RevertState() {
  if (targetUnit) {
    targetUnit->RevertLayer();
    targetUnit->SetCanEnableActionHighEff(true);
    targetUnit->State(StateType::WeiYi).Remove();
  }
  BaseHighEffAction::RevertState();
}

engine::Routine WeiyiSubAction::Steps() {
  const std::weak_ptr<WeiyiSubAction> weak = std::static_pointer_cast<WeiyiSubAction>(self());
  Vector3 start, direction;
  {
    auto me = LiveAction(weak);
    if (!me) co_return;
    start = PositionOf(me->targetUnit);
    engine::Transform* t = me->targetUnit ? me->targetUnit->transform() : nullptr;
    // The facing is taken once, so a unit that turns on the way still moves in a straight line.
    direction = t ? t->forward() : Vector3::forward;
  }
  float elapsed = 0;
  for (;;) {
    co_yield engine::WaitForSeconds(kWeiyiStep);
    auto me = LiveAction(weak);
    if (!me) co_return;
    if (!me->isActive() || me->TargetLost()) {
      me->Destroy();
      co_return;
    }
    // Counts the nominal step and not the measured time: a duration of 0.1 is reached on the
    // fourth step.
    elapsed += kWeiyiStep;
    const Vector3 before = PositionOf(me->targetUnit);
    MoveBy(me->targetUnit, direction * me->moveSpeed);
    // Measured from the real positions, because the collider may shorten or block the step.
    const float gone = Vector3::Distance(before, PositionOf(me->targetUnit));
    // Straight distance from the start, checked after the move, so the unit can pass the limit by
    // part of a step: steps of 0.4 with a limit of 1 end at 1.2. A limit of 0 ends after the first
    // step.
    const bool far = Vector3::Distance(start, PositionOf(me->targetUnit)) >= me->moveDistance;
    // Without a time limit, a unit that can no longer follow (an obstacle, no
    // collider) would be held for ever: that step ends it.
    const bool stuck = me->moveDuration >= kWeiyiNoLimit && me->moveSpeed > 0 && gone < kStuck;
    if (far || stuck || elapsed >= me->moveDuration || Battle::GameManager::isGameOver() ||
        me->targetUnit->In(StateType::YunXuan)) {
      me->set_isActive(false);
      me->Destroy();
      co_return;
    }
  }
}

// ---- knock-back along the caster's facing

bool RepleSubAction::IsInState() const { return InAny({StateType::WuDi, StateType::JiTui, StateType::MoFaMianYi}); }

void RepleSubAction::SetState() {
  BaseHighEffAction::SetState();
  targetUnit->State(StateType::JiTui).Add();
  // param1 is the distance for this kind, so the lock is taken with 0, and released with 0 as
  // well.
  EnableAction(targetUnit, false, 0);
}

void RepleSubAction::StartHighEff() {
  CreateNode(NodeType::SkillNode, higheffId);
  distance = data ? data->param1 : 0;
  engine::Transform* caster = action_unit ? action_unit->transform() : nullptr;
  // A target at x 2, z 3 pushed 4 units by a caster facing along x aims at x 6, z 3. Without a
  // caster the direction is zero and the point lies at the target's own x and z.
  targetPos = PositionOf(targetUnit) + (caster ? caster->forward() : Vector3()) * distance;
  targetPos.y = 0;
  DisplacementSubAction::StartHighEff();
}

void RepleSubAction::RevertState() {
  if (engine::Transform* node = transform()) {
    node->set_rotation(engine::Quaternion::identity);
    const Vector3 p = PositionOf(targetUnit);
    // Keeps x and z where the push got to and sets only the height: with targetPos.y at 0 the
    // clamp gives 0.1.
    Place(targetUnit, {p.x, LandingHeight(targetPos.y), p.z});
  }
  // The state and the lock are given back also when the node is gone.
  EnableAction(targetUnit, true, 0);
  if (targetUnit) targetUnit->State(StateType::JiTui).Remove();
  BaseHighEffAction::RevertState();
}

engine::Routine RepleSubAction::Steps() {
  const std::weak_ptr<RepleSubAction> weak = std::static_pointer_cast<RepleSubAction>(self());
  {
    auto me = LiveAction(weak);
    if (!me) co_return;
    me->InterruptPassive();
    // The node leads and the unit follows, so both have to start from the same place.
    if (engine::Transform* node = me->transform()) node->set_position(PositionOf(me->targetUnit));
  }
  for (;;) {
    co_yield engine::WaitForEndOfFrame();
    auto me = LiveAction(weak);
    if (!me) co_return;
    engine::Transform* node = me->transform();
    if (!node || me->TargetLost()) {
      me->Destroy();
      co_return;
    }
    node->LookAt(me->targetPos);
    const float remaining = Vector3::Distance(node->position(), me->targetPos);
    if (remaining < kRepleArrived) {
      node->set_rotation(engine::Quaternion::identity);
      me->Destroy();
      co_return;
    }
    // The step is capped at the remaining way; otherwise the growing speed would carry the node
    // past the point and LookAt would turn it back.
    node->set_position(node->position() +
                       node->forward() * std::min(me->speed * engine::Time::deltaTime(), remaining));
    // Moves by the whole gap to the node, so a unit held up by an obstacle tries to catch up on
    // the next frame. The end depends on the node's arrival, not on the unit's.
    MoveBy(me->targetUnit, node->position() - PositionOf(me->targetUnit));
    // Grows per frame and not per second: after ten frames the speed is about six times the first
    // one.
    me->speed *= kRepleSpeedUp;
  }
}

// ---- tow toward the caster

bool TowSubAction::IsInState() const { return InAny({StateType::WuDi, StateType::QianYin, StateType::MoFaMianYi}); }

void TowSubAction::SetState() {
  BaseHighEffAction::SetState();
  targetUnit->State(StateType::QianYin).Add();
  EnableAction(targetUnit, false, data ? data->param1 : 0);
}

void TowSubAction::RevertState() {
  EnableAction(targetUnit, true, data ? data->param1 : 0);
  if (targetUnit) targetUnit->State(StateType::QianYin).Remove();
  BaseHighEffAction::RevertState();
}

engine::Routine TowSubAction::Steps() {
  const std::weak_ptr<TowSubAction> weak = std::static_pointer_cast<TowSubAction>(self());
  float duration = 0, pull = 0;
  {
    auto me = LiveAction(weak);
    if (!me) co_return;
    me->InterruptPassive();
    duration = me->data ? me->data->param1 : 0;
    pull = me->data ? me->data->param2 : 0;
  }
  float elapsed = 0;
  for (;;) {
    auto me = LiveAction(weak);
    if (!me) co_return;
    if (me->TargetLost()) {
      me->Destroy();
      co_return;
    }
    // A caster that is gone or dead pulls no more; the tow still lasts.
    const auto& caster = me->action_unit;
    if (caster && caster->isLive()) {
      const Vector3 gap = PositionOf(caster) - PositionOf(me->targetUnit);
      // Moves by a share of the gap, so the pull slows as the target gets near: with a pull of 0.1
      // and a gap of 10 the first step is 1 unit and the next 0.9.
      if (gap.magnitude() > kPullStopsWithin) MoveBy(me->targetUnit, gap * pull);
    }
    if (elapsed >= duration) {
      me->Destroy();
      co_return;
    }
    elapsed += kTowStep;
    // Released before the wait, so the sleeping coroutine does not keep the action alive.
    me.reset();
    co_yield engine::WaitForSeconds(kTowStep);
  }
}

// ---- hook back toward the caster

bool HookBackSubAction::IsInState() const { return InAny({StateType::WuDi}); }

// Adds no state of its own, so only the layer and the lock have to be given back.
void HookBackSubAction::SetState() {
  BaseHighEffAction::SetState();
  targetUnit->ChangeLayer(kMovedLayer);
  EnableAction(targetUnit, false, data ? data->param1 : 0);
}

void HookBackSubAction::RevertState() {
  if (targetUnit) targetUnit->RevertLayer();
  EnableAction(targetUnit, true, data ? data->param1 : 0);
  BaseHighEffAction::RevertState();
}

engine::Routine HookBackSubAction::Steps() {
  const std::weak_ptr<HookBackSubAction> weak = std::static_pointer_cast<HookBackSubAction>(self());
  float duration = 0, speed = 0;
  // The pull runs from the target to the caster, taken again after every step.
  auto gapOf = [](const HookBackSubAction& me) {
    return me.action_unit ? PositionOf(me.action_unit) - PositionOf(me.targetUnit) : Vector3();
  };
  Vector3 gap;
  {
    auto me = LiveAction(weak);
    if (!me) co_return;
    me->InterruptPassive();
    duration = me->data ? me->data->param1 : 0;
    // Fixed for the whole pull from the frame time at its start: at 60 frames a second a step is
    // param2 long, at 30 twice that.
    speed = (me->data ? me->data->param2 : 0) * engine::Time::deltaTime() * 60.0f;
    gap = gapOf(*me);
  }
  float elapsed = 0;
  for (;;) {
    auto me = LiveAction(weak);
    if (!me) co_return;
    if (me->TargetLost()) {
      me->Destroy();
      co_return;
    }
    // A step of fixed length, unlike the tow's share of the gap. A missing caster leaves the gap
    // at zero and moves nothing, but a dead caster that is still referenced goes on pulling.
    if (gap.magnitude() > kPullStopsWithin) MoveBy(me->targetUnit, gap.normalized() * speed);
    if (elapsed >= duration) {
      me->Destroy();
      co_return;
    }
    elapsed += kHookStep;
    gap = gapOf(*me);
    me.reset();
    co_yield engine::WaitForSeconds(kHookStep);
  }
}

// ---- flying kick

void FlyingkickAction::OnPlay() {
  BaseHighEffAction::OnPlay();
  speed = kKickSpeed;
}

void FlyingkickAction::StartHighEff() {
  BaseHighEffAction::StartHighEff();
  mCoroutineManager()->StartCoroutine(Steps(), true);
}

void FlyingkickAction::StopHighEff() {
  mCoroutineManager()->StopAllCoroutine();
  if (action_unit)
    if (auto anim = action_unit->FacadeAnimController()) anim->ForceIdle();
}

void FlyingkickAction::OnDestroy() {
  DoStop();
  BaseHighEffAction::OnDestroy();
}

// Marks the kick active even without a unit, so that Steps reaches MoveDelta, which then ends the
// action.
void FlyingkickAction::DoStart() {
  set_isActive(true);
  if (!action_unit) return;
  action_unit->ChangeLayer(kMovedLayer);
  layered_ = true;
  if (action_unit->mcharacterController) action_unit->StopMove();
}

// Makes one step and tells whether another may follow. After false the action has been destroyed,
// so the caller must stop at once.
bool FlyingkickAction::MoveDelta() {
  engine::CharacterController* cc = action_unit ? action_unit->mcharacterController.get() : nullptr;
  // Nothing can carry a unit without a controller (or a dead one) to the point.
  if (!cc || !action_unit->isLive()) {
    Destroy();
    return false;
  }
  const float delta = speed * kKickStep;
  // delta is 10 times 0.033, or 0.33, so each frame covers about a third of the remaining way: a
  // gap of 10 becomes 6.7, then about 4.5. The kick ends within 0.165 of the point, here on the
  // eleventh frame if nothing is in the way.
  const auto flags = cc->Move((targetPosition - PositionOf(action_unit)) * delta);
  if (engine::HasFlag(flags, engine::CollisionFlags::Sides)) {
    Destroy();
    return false;
  }
  if (Vector3::Distance(PositionOf(action_unit), targetPosition) <= delta * 0.5f) {
    Destroy();
    return false;
  }
  return true;
}

void FlyingkickAction::DoStop() {
  if (action_unit) {
    if (auto anim = action_unit->FacadeAnimController()) {
      anim->PlayAnim(AnimationType::Conjure, true, 0, true);
      anim->ForceIdle();
    }
    // Only the layer the kick took is given back.
    if (layered_) action_unit->RevertLayer();
  }
  // Cleared so that another call does not revert a layer the kick no longer holds.
  layered_ = false;
  isReachedTarget = true;
  set_isActive(false);
}

engine::Routine FlyingkickAction::Steps() {
  const std::weak_ptr<FlyingkickAction> weak = std::static_pointer_cast<FlyingkickAction>(self());
  if (auto me = LiveAction(weak)) me->DoStart();
  for (;;) {
    auto me = LiveAction(weak);
    // DoStop clears the first flag and sets the second, so either one ends the loop.
    if (!me || !me->isActive() || me->isReachedTarget) co_return;
    if (!me->MoveDelta()) co_return;
    me.reset();
    // As long as the last frame took: the next frame.
    co_yield engine::WaitForNextFrame();
  }
}

// ---- jump

void JumpAction::doStartHighEffect_Special() {
  if (!action_unit) return;
  action_unit->InterruptAction(SkillInterruptType::Passive);
  const Vector3 at = PositionOf(action_unit);
  endPoint = skillPosition.value_or(at);
  // A point closer than 1 unit gives hardly any direction to jump in, so it is moved 1 unit along
  // the facing. A jump aimed at the unit's own place lands 1 unit ahead.
  if (Vector3::Distance(endPoint, at) < kJumpNearest) {
    engine::Transform* t = action_unit->transform();
    endPoint = endPoint + (t ? t->forward() : Vector3::forward) * kJumpNearest;
  }
  action_unit->TurnToTarget(endPoint, true, false);
  // The fraction is dropped: a param1 of 7.9 jumps at 7 units a second.
  const float speed = static_cast<float>(static_cast<int32_t>(data ? data->param1 : 0));
  mCoroutineManager()->StartCoroutine(Repel(speed, kJumpAngle), true);
}

void JumpAction::JITuiEnd() { Destroy(); }

void JumpAction::OnDestroy() {
  // The guide is still set only when the jump did not finish, since Repel clears it before a
  // normal end; a landed unit is therefore not placed twice.
  if (guide_) {
    // Ended in the air, the unit comes down where it is.
    const Vector3 p = PositionOf(action_unit);
    if (action_unit) Place(action_unit, {p.x, LandingHeight(endPoint.y), p.z});
    engine::Destroy(guide_);
  }
  guide_ = {};
  BaseHighEffAction::OnDestroy();
}

void JumpAction::LetGo() {
  guide_ = {};
  BaseHighEffAction::LetGo();
}

// An invisible guide flies the arc and the unit is moved after it through its collider. The loop
// ends when the guide is within 0.5 of the end point; the unit is then set to landing height
// wherever it got to.
engine::Routine JumpAction::Repel(float speed, float angle) {
  const std::weak_ptr<JumpAction> weak = std::static_pointer_cast<JumpAction>(self());
  float total = 0;
  {
    auto me = LiveAction(weak);
    if (!me || !me->action_unit) co_return;
    me->guide_ = engine::GameObject::Create("repelGo");
    me->guide_->transform()->set_position(PositionOf(me->action_unit));
    // The full distance is the measure for the climb angle, so it is taken once before anything
    // moves.
    total = Vector3::Distance(PositionOf(me->action_unit), me->endPoint);
  }
  for (;;) {
    co_yield engine::WaitForSeconds(kRepelStep);
    auto me = LiveAction(weak);
    if (!me) co_return;
    if (!me->guide_ || !me->action_unit) {
      me->JITuiEnd();
      co_return;
    }
    engine::Transform* guide = me->guide_->transform();
    guide->LookAt(me->endPoint);
    const float d = Vector3::Distance(guide->position(), me->endPoint);
    // Steep far from the point, flat at it: the arc rises, then falls.
    const float climb = total > 0 ? std::min(1.0f, d / total) * angle : 0.0f;
    // Tilts the guide up from the straight line to the point: 70 degrees at the start, 35 at half
    // the distance. The cap of 1 matters because the rising guide can be farther from the point
    // than at the start.
    guide->set_rotation(guide->rotation() * engine::Quaternion::AngleAxis(-climb, Vector3::right));
    if (d < kRepleArrived) {
      guide->set_rotation(engine::Quaternion::identity);
      break;
    }
    guide->set_position(guide->position() + guide->forward() * std::min(speed * engine::Time::deltaTime(), d));
    MoveBy(me->action_unit, guide->position() - PositionOf(me->action_unit));
  }
  // Taken again because the reference held inside the loop went out of scope with the break.
  auto me = LiveAction(weak);
  if (!me) co_return;
  const Vector3 p = PositionOf(me->action_unit);
  Place(me->action_unit, {p.x, LandingHeight(me->endPoint.y), p.z});
  if (me->guide_) engine::Destroy(me->guide_);
  // Cleared before JITuiEnd, so that OnDestroy sees a finished jump and neither places the unit
  // nor destroys the guide again.
  me->guide_ = {};
  me->JITuiEnd();
}

}  // namespace OmbrelClient::Character
