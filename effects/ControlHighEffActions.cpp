/*
 * Holds a timed control on one target: takes its counted state and locks, waits out a duration in
 * a coroutine, then destroys itself and gives everything back. Most kinds take the state at once
 * in SetState, while FirstStep, run later by Steps on the sub-action's own task group, interrupts
 * the target or shows its icon. RevertState leads to Revert, which has to mirror what SetState and
 * FirstStep took. Stun differs by taking everything in FirstStep, and chaos by replacing Steps
 * with its own loop.
 */
#include "effects/ControlHighEffActions.h"

#include <vector>

#include "config_data/FormulaDataTool.h"
#include "config_data/HighEffectData.h"
#include "config_data/SkillTypes.h"
#include "core/tasks/CoroutineManager.h"
#include "core/text/MathUtils.h"
#include "engine/runtime/WaitInstruction.h"
#include "units/AnimController.h"
#include "units/AnimationType.h"
#include "units/Entity.h"
#include "units/UnitCollider.h"

namespace OmbrelClient::Character {

namespace {

using Core::Model::SkillInterruptType;

// The debuff icons (jump-font codes) shown while a control holds.
constexpr int32_t kIconXuanYun = 114;
constexpr int32_t kIconShiHua = 117;
constexpr int32_t kIconBingDong = 122;
constexpr int32_t kIconChaoFeng = 124;
constexpr int32_t kIconBoZang = 125;
constexpr int32_t kIconKongJu = 126;

// Both the seconds waited between two chaos steps and the fraction of the direction vector moved
// in each. With a new wander point every 50 steps, a direction is kept for 50 * 0.01 = 0.5 counted
// seconds.
constexpr float kChaosStep = 0.01f;
constexpr float kChaosWanderRadius = 0.3f;
constexpr int32_t kChaosWanderEvery = 50;

void RevertAnimSpeed(const engine::Ref<Entity>& unit) {
  if (auto anim = unit->animController()) anim->RevertAnimSpeed();
}

}  // namespace

// ---- the shared per-target part

ControlSubAction::ControlSubAction() : tasks_(std::make_shared<Tasks::CoroutineManager>()) {}

// True means the target is refused, which is why a missing target also answers true.
bool ControlSubAction::IsInState() const {
  // Without a target there is nothing to hold.
  if (!targetUnit) return true;
  if (targetUnit->In(OwnState())) return true;
  if (OnlyOwnState()) return false;
  return targetUnit->In(StateType::WuDi) || targetUnit->In(StateType::MoFaMianYi);
}

// Evaluates the record's first text parameter as a formula, with the skill level as its only extra
// parameter and the target and caster as its units.
float ControlSubAction::Duration() const {
  const std::string text = data ? data->strParam1 : std::string();
  const std::vector<engine::Variant> params{engine::Variant(skill_level)};
  return Core::Model::FormulaDataTool::GetFormulaParam(text, targetUnit, action_unit, &params);
}

void ControlSubAction::InterruptPassive() const {
  if (targetUnit && targetUnit->atkController) targetUnit->InterruptAction(SkillInterruptType::Passive);
}

// The steps run from the task group and not inside this call, so FirstStep comes a frame after
// SetState.
void ControlSubAction::StartHighEff() { tasks_->StartCoroutine(Steps(), true); }

void ControlSubAction::StopHighEff() { tasks_->StopAllCoroutine(); }

// Revert needs targetUnit, so this has to run before LetGo clears it; after that the giving back
// is skipped.
void ControlSubAction::RevertState() {
  StopActions();
  if (targetUnit) Revert();
  BaseHighEffAction::RevertState();
}

void ControlSubAction::LetGo() {
  tasks_->StopAllCoroutine();
  targetUnit = Unit();
  BaseHighEffAction::LetGo();
}

engine::Routine ControlSubAction::Steps() {
  // Weak: the group owns the sub-action, and a stop may end it meanwhile.
  const std::weak_ptr<ControlSubAction> weak = std::static_pointer_cast<ControlSubAction>(self());
  // The strong pointer lives only inside this block. Held across the wait, it would let the
  // suspended routine keep its own sub-action alive.
  if (auto me = weak.lock(); me && me->targetUnit) {
    me->FirstStep();
    if (me->PlaysEffects()) me->PlayEffects(me->targetUnit);
  }
  const float wait = weak.expired() ? 0.f : weak.lock()->exist_time;
  // At four frames a second, a one-second control takes its first step in frame 1 and ends in
  // frame 5. A duration of 0 still passes through this wait, so the control is applied and ends a
  // frame later.
  co_yield engine::WaitForSeconds(wait);
  if (auto me = weak.lock()) me->Destroy();
}

// ---- stun: its count and lock start with the routine, one frame later

void YunXuanSubAction::StartHighEff() {
  // Stun has no SetState of its own, so its duration is read here, before FirstStep and the wait
  // use it.
  exist_time = Duration();
  // Stops the attack at once, while the stun state itself is still a frame away.
  if (targetUnit->IsAttacking() && targetUnit->CanInterrupt(SkillInterruptType::Passive))
    targetUnit->InterruptAction(SkillInterruptType::Passive);
  ControlSubAction::StartHighEff();
}

void YunXuanSubAction::FirstStep() {
  // As the count is added only here, two stuns started in one frame are both accepted. With 1 s
  // and 2 s the count goes 2, then 1, then 0, and the unit stays stunned until the longer one
  // ends.
  took_ = true;
  targetUnit->State(StateType::YunXuan).Add();
  targetUnit->SetCanRotate(false);
  EnableAction(targetUnit, false, exist_time);
  targetUnit->PlayAnim(AnimationType::HitStun, true);
  targetUnit->ShowDebuffIcon(true, kIconXuanYun);
}

void YunXuanSubAction::Revert() {
  // Stopped before its first step it took nothing yet.
  if (!took_) return;
  // Cleared so that a second call cannot remove a count that belongs to another stun.
  took_ = false;
  targetUnit->SetCanRotate(true);
  EnableAction(targetUnit, true, exist_time);
  targetUnit->PlayAnim(AnimationType::HitStun, false);
  targetUnit->State(StateType::YunXuan).Remove();
  targetUnit->ShowDebuffIcon(false, kIconXuanYun);
}

// ---- root

void DingShenSubAction::SetState() {
  BaseHighEffAction::SetState();
  exist_time = Duration();
  // Counted before the routine starts, so unlike with stun, a second root in the same frame is
  // already refused.
  targetUnit->State(StateType::DingShen).Add();
  targetUnit->isCanMove = false;
}

void DingShenSubAction::FirstStep() { InterruptPassive(); }

void DingShenSubAction::Revert() {
  targetUnit->State(StateType::DingShen).Remove();
  targetUnit->isCanMove = true;
}

// ---- silence: the effects come before the interrupt

void ChengMoSubAction::SetState() {
  BaseHighEffAction::SetState();
  exist_time = Duration();
  // The counted state is all that silence holds; there is no lock for Revert to undo.
  targetUnit->State(StateType::ChengMo).Add();
}

void ChengMoSubAction::FirstStep() {
  PlayEffects(targetUnit);
  targetUnit->InterruptAction(SkillInterruptType::Passive);
}

void ChengMoSubAction::Revert() { targetUnit->State(StateType::ChengMo).Remove(); }

// ---- freeze

void FrozenSubAction::SetState() {
  BaseHighEffAction::SetState();
  exist_time = Duration();
  targetUnit->State(StateType::BingDong).Add();
  targetUnit->SetCanRotate(false);
  targetUnit->SetFrozenAnimation(true);
  EnableAction(targetUnit, false, exist_time);
}

void FrozenSubAction::FirstStep() {
  targetUnit->ShowDebuffIcon(true, kIconBingDong);
  targetUnit->InterruptAction(SkillInterruptType::Passive);
}

// This also runs when the freeze is stopped before FirstStep, so the icon may be hidden without
// having been shown.
void FrozenSubAction::Revert() {
  targetUnit->SetFrozenAnimation(false);
  targetUnit->SetCanRotate(true);
  targetUnit->RevertShader();
  RevertAnimSpeed(targetUnit);
  EnableAction(targetUnit, true, exist_time);
  targetUnit->State(StateType::BingDong).Remove();
  targetUnit->ShowDebuffIcon(false, kIconBingDong);
}

// ---- petrification: the stone look, then the locks

void PetrifactionSubAction::SetState() {
  BaseHighEffAction::SetState();
  exist_time = Duration();
  targetUnit->State(StateType::ShiHua).Add();
  // The stone look is undone by RevertShader in Revert.
  targetUnit->ShowPetrifaction();
  targetUnit->SetFrozenAnimation(true);
  targetUnit->SetLockCharaEffect(true);
  EnableAction(targetUnit, false, exist_time);
}

void PetrifactionSubAction::FirstStep() {
  targetUnit->ShowDebuffIcon(true, kIconShiHua);
  targetUnit->InterruptAction(SkillInterruptType::Passive);
}

void PetrifactionSubAction::Revert() {
  targetUnit->RevertShader();
  targetUnit->SetFrozenAnimation(false);
  targetUnit->SetLockCharaEffect(false);
  EnableAction(targetUnit, true, exist_time);
  targetUnit->State(StateType::ShiHua).Remove();
  targetUnit->ShowDebuffIcon(false, kIconShiHua);
}

// ---- imprisonment: released only with its last count

void ImprisonmentSubAction::SetState() {
  BaseHighEffAction::SetState();
  exist_time = Duration();
  targetUnit->State(StateType::Imprisonment).Add();
  targetUnit->SetLockAnimState(true);
  targetUnit->SetLockCharaEffect(true);
  EnableAction(targetUnit, false, exist_time);
  targetUnit->EnableCollider(false);
}

void ImprisonmentSubAction::FirstStep() { targetUnit->InterruptAction(SkillInterruptType::Passive); }

void ImprisonmentSubAction::Revert() {
  targetUnit->State(StateType::Imprisonment).Remove();
  // The count must be removed before this test. With two counts the first Revert leaves 1 and
  // returns with the locks still on; the second leaves 0 and releases them.
  if (targetUnit->In(StateType::Imprisonment)) return;
  targetUnit->SetLockAnimState(false);
  targetUnit->SetLockCharaEffect(false);
  EnableAction(targetUnit, true, exist_time);
  targetUnit->EnableCollider(true);
}

// ---- charm: the unit fights for the other side

bool CharmSubAction::CheckCondition() {
  // SetState sends LM to BL and everyone else to LM, so without this check a neutral or teamless
  // unit would be put on LM.
  const int32_t team = targetUnit ? targetUnit->teamType() : -1;
  return team != static_cast<int32_t>(TeamType::None) && team != static_cast<int32_t>(TeamType::Neutral);
}

void CharmSubAction::SetState() {
  BaseHighEffAction::SetState();
  exist_time = Duration();
  targetUnit->State(StateType::MeiHuo).Add();
  targetUnit->isLockCharaControl = true;
  // The side is switched through the collider; a unit without one keeps its side but still gets
  // the state and the control lock.
  if (targetUnit->unitCollider)
    targetUnit->unitCollider->SetTeam(targetUnit->teamType() == static_cast<int32_t>(TeamType::LM) ? TeamType::BL
                                                                                                 : TeamType::LM);
}

void CharmSubAction::FirstStep() { InterruptPassive(); }

void CharmSubAction::Revert() {
  if (targetUnit->unitCollider) targetUnit->unitCollider->RevertTeam();
  targetUnit->isLockCharaControl = false;
  targetUnit->State(StateType::MeiHuo).Remove();
}

// ---- taunt

void TauntSubAction::SetState() {
  BaseHighEffAction::SetState();
  exist_time = Duration();
  targetUnit->State(StateType::ChaoFeng).Add();
  targetUnit->SetLockCharaControl(true);
  // Aims the unit at the caster; Revert clears this with an empty reference.
  targetUnit->SetTauntTarget(action_unit);
}

void TauntSubAction::FirstStep() {
  targetUnit->ShowDebuffIcon(true, kIconChaoFeng);
  targetUnit->InterruptAction(SkillInterruptType::Passive);
}

void TauntSubAction::Revert() {
  targetUnit->SetLockCharaControl(false);
  targetUnit->SetTauntTarget(Unit());
  targetUnit->State(StateType::ChaoFeng).Remove();
  targetUnit->ShowDebuffIcon(false, kIconChaoFeng);
}

// ---- fear (least form: no flight over the navigation mesh)

void FearSubAction::SetState() {
  BaseHighEffAction::SetState();
  exist_time = Duration();
  targetUnit->State(StateType::KongJu).Add();
  // Fear holds only its state and this control lock; no movement is started here.
  targetUnit->SetLockCharaControl(true);
}

void FearSubAction::FirstStep() {
  targetUnit->ShowDebuffIcon(true, kIconKongJu);
  targetUnit->InterruptAction(SkillInterruptType::Passive);
}

void FearSubAction::Revert() {
  targetUnit->SetLockCharaControl(false);
  targetUnit->State(StateType::KongJu).Remove();
  targetUnit->ShowDebuffIcon(false, kIconKongJu);
}

// ---- temptation: drawn to the caster, neither attacking nor casting

void TemptationSubAction::SetState() {
  BaseHighEffAction::SetState();
  exist_time = Duration();
  targetUnit->State(StateType::Temptation).Add();
  // Uses the same goal as taunt to draw the unit in, while the calls below keep it from attacking
  // or casting.
  targetUnit->SetTauntTarget(action_unit);
  targetUnit->SetLockCharaControl(true);
  targetUnit->SetCanAttack(false);
  targetUnit->SetCanSkill(false);
}

void TemptationSubAction::FirstStep() { targetUnit->InterruptAction(SkillInterruptType::Passive); }

void TemptationSubAction::Revert() {
  targetUnit->SetLockCharaControl(false);
  targetUnit->SetTauntTarget(Unit());
  targetUnit->State(StateType::Temptation).Remove();
  targetUnit->SetCanAttack(true);
  targetUnit->SetCanSkill(true);
}

// ---- funeral

void FuneralSubAction::SetState() {
  BaseHighEffAction::SetState();
  exist_time = Duration();
  targetUnit->State(StateType::BoZang).Add();
}

// Unlike the other kinds, funeral interrupts nothing, so an action under way goes on.
void FuneralSubAction::FirstStep() { targetUnit->ShowDebuffIcon(true, kIconBoZang); }

void FuneralSubAction::Revert() {
  targetUnit->State(StateType::BoZang).Remove();
  targetUnit->ShowDebuffIcon(false, kIconBoZang);
}

// ---- chaos: the unit wanders around the skill position

void ChaosSubAction::SetState() {
  BaseHighEffAction::SetState();
  exist_time = Duration();
  // Done here because the chaos routine never calls FirstStep.
  targetUnit->InterruptAction(SkillInterruptType::Passive);
  targetUnit->State(StateType::HunLuan).Add();
  targetUnit->PlayAnim(AnimationType::Move, true);
  EnableAction(targetUnit, false, exist_time);
}

void ChaosSubAction::Revert() {
  targetUnit->PlayAnim(AnimationType::Move, false);
  EnableAction(targetUnit, true, exist_time);
  targetUnit->State(StateType::HunLuan).Remove();
}

engine::Routine ChaosSubAction::Steps() {
  const std::weak_ptr<ChaosSubAction> weak = std::static_pointer_cast<ChaosSubAction>(self());
  auto me = weak.lock();
  if (!me || !me->targetUnit) co_return;
  // Without a skill position the unit wanders around the world origin.
  const engine::Vector3 centre = me->skillPosition.value_or(engine::Vector3{0, 0, 0});
  engine::Vector3 direction = centre - me->targetUnit->transform()->position();
  float elapsed = 0;
  int32_t steps = 0;
  for (bool first = true;; first = false) {
    if (!first) {
      me = weak.lock();
      if (!me) co_return;
      // Counts steps, not clock time. A step takes at least one frame, so one second of chaos
      // needs about a hundred frames, however long each frame is.
      elapsed += kChaosStep;
      ++steps;
      if (!me->targetUnit) co_return;
      auto collider = me->targetUnit->unitCollider;
      // The direction stays fixed between wander points and keeps its length, so a farther goal
      // means faster movement: 2 units away gives 0.02 a step, or 0.98 over the 49 moves before
      // step 50 picks a new point without moving.
      if (steps % kChaosWanderEvery != 0) {
        direction.y = 0;
        if (collider) collider->Move(direction * kChaosStep);
      } else {
        const auto wander = MathUtils::RadomInsideCirclePoint(centre, kChaosWanderRadius);
        direction = wander - me->targetUnit->transform()->position();
        direction.y = 0;
      }
    }
    if (!(me->exist_time > elapsed && me->targetUnit)) break;
    // Released before suspending so that a stop can end the sub-action during the wait; the next
    // pass locks it again and leaves if it is gone.
    me.reset();
    co_yield engine::WaitForSeconds(kChaosStep);
  }
  me->Destroy();
}

}  // namespace OmbrelClient::Character
