/*
 * Turns animation requests into calls on the unit's Motivo, and on each update sets the animator's
 * playback speed from the tag of the current state. The Motivo is picked up from the unit in
 * OnInit and let go in OnExit; outside that span requests do nothing and queries return false or a
 * default. The two default speeds live in the client context and not in the component, so changing
 * one affects the other controllers of that context.
 */
#include "units/AnimController.h"

#include "core/context/ClientContext.h"
#include "engine/anim/Animator.h"
#include "units/Entity.h"
#include "units/Motivo.h"
#include "units/TeamType.h"

namespace OmbrelClient::Character {

namespace {
constexpr float kDeathClipFallback = 1.0f;
// Clips are found by position, so the order of the clips in the animator controller matters to
// GetAnimationTime.
constexpr size_t kDeathClipIndex = 7;

struct AnimControllerStatics : ClientContext::Part {
  float DEFAULT_ANImSPEED = 1.0f;
  float DEFAULT_MOVE_SPEED = 1.0f;
};
AnimControllerStatics& Statics() { return ClientContext::Of<AnimControllerStatics>(); }
}  // namespace

// Returned by reference so that callers can assign to it, as SetRawAnimSpeed does.
float& AnimController::DEFAULT_ANImSPEED() { return Statics().DEFAULT_ANImSPEED; }
float& AnimController::DEFAULT_MOVE_SPEED() { return Statics().DEFAULT_MOVE_SPEED; }

AnimController::AnimController() = default;
AnimController::AnimController(const engine::Ref<Entity>& self) : UnitComponent(self) {}

// Gives null unless both the Motivo and its animator exist, so callers need only one test before
// they touch the animator. The raw pointer takes no ownership and should not be kept beyond the
// call.
Motivo* AnimController::Driver() const {
  Motivo* m = motivo.raw();
  return m && m->animator ? m : nullptr;
}

void AnimController::SetSpeed(float speed) {
  if (Motivo* m = Driver()) m->animator->speed = speed;
}

// ---- hooks

void AnimController::OnInit() {
  // If the unit is already gone, the Motivo reference stays as it was.
  if (auto unit = self()) motivo = unit->mmotivo;
  if (Motivo* m = Driver()) {
    m->animator->applyRootMotion = false;
    SetAttackAnimSpeed(1);
  }
}

void AnimController::OnUpdate(float) {
  Motivo* m = motivo.raw();
  if (!m) return;
  // The unit is read without a reference (nothing below can free it) and
  // serves the speed as well.
  const Entity* unit = selfNow();
  // Frozen units are handled before the tag is read, as the speed chosen from the tag would
  // otherwise overwrite the 0 and the animation would run on.
  if (unit && unit->isFrozenAnimtion) {
    FrozenAnimSpeed();
    return;
  }
  // One read of the current state answers both questions (nothing runs between them).
  int32_t tag = 0;
  const bool read = m->ReadTag(&tag);
  if (read && Motivo::IsComboAttackTag(tag)) {
    SetSpeed(AttackAnimSpeed(unit));
  } else if (read && Motivo::IsMoveTag(tag)) {
    SetSpeed(MoveAnimSpeed(unit, unit ? unit->move_speed() : 0.0f));
  } else {
    // Also reached when the tag cannot be read, so a failed read falls back to the default and
    // does not keep the last attack or move speed.
    RevertAnimSpeed();
  }
}

void AnimController::OnStop() {
  if (Motivo* m = Driver()) m->PlayAnimByName("breath");
}

// The last argument turns off the live check, because the unit may already count as dead when this
// hook runs.
void AnimController::OnDeath(const engine::Ref<Entity>&) { PlayAnim(AnimationType::Death, true, 0, false); }

void AnimController::OnExit() { motivo = {}; }

// ---- requests

void AnimController::PlayAnim(AnimationType type, bool state, int32_t index, bool mustLive) {
  auto unit = self();
  if (mustLive && unit && !unit->isLive()) return;
  // Death passes the lock, so a unit with a locked animation state can still play its death.
  if (type != AnimationType::Death && unit && unit->isLockAnimState) return;
  Motivo* m = motivo.raw();
  if (!m) return;
  switch (type) {
    case AnimationType::Breath:
      m->Idle(state);
      break;
    case AnimationType::Move:
      // A neutral monster's first stop-moving request is swallowed.
      if (unit && unit->isMonster() && unit->teamType() == static_cast<int32_t>(TeamType::Neutral) && firstTime &&
          !state) {
        // The flag is cleared only when a request is swallowed, so the monster's second
        // stop-moving request goes through.
        firstTime = false;
        return;
      }
      // The running action is stopped before the move flag changes, for both starting and
      // stopping.
      m->StopAction(true);
      m->Move(state);
      break;
    case AnimationType::Damage:
    case AnimationType::Hit:
      // A hit shows only from idle, move or another hit, so it does not break into an attack or a
      // skill.
      if (m->IsInIdle() || m->IsInMove() || m->IsInHit()) m->HitUp(state);
      break;
    case AnimationType::Death:
      // Other states are reset before the death state is set.
      m->ResetState();
      m->Death(state);
      break;
    case AnimationType::HitStun:
      m->HitStun(state);
      break;
    case AnimationType::ComboAttack:
      // A request to end the attack passes 0 whatever index the caller gave. Conjure works the
      // same way.
      m->ComboAttack(state ? index : 0);
      break;
    case AnimationType::Conjure:
      m->Conjure(state ? index : 0);
      break;
    case AnimationType::StandUp:
      m->StandUp(state);
      break;
    case AnimationType::Victory:
      m->Victory(state);
      break;
    case AnimationType::Failure:
      m->Failure(state);
      break;
    case AnimationType::BackHome:
      m->Home(state);
      break;
    case AnimationType::Sleep:
      m->Sleep(state);
      break;
    case AnimationType::Roar:
      m->Roar();
      break;
    case AnimationType::Defense:
      m->Defense(state);
      break;
    case AnimationType::Show:
      m->Show(state);
      break;
    default:
      break;
  }
}

// ---- speed

float AnimController::AttackAnimSpeed(const Entity* unit) {
  // With a default of 1 and an attack speed factor of 1.5, attacks play at 1.5. Without a unit the
  // factor counts as 1.
  return DEFAULT_ANImSPEED() * (unit ? unit->attack_speed_factor() : 1.0f);
}

float AnimController::MoveAnimSpeed(const Entity* unit, float speed) {
  // For a base of 4 and a speed of 6 this gives (6 - 4) / 4 + 1 = 1.5 with the default of 1. A
  // speed of 3 is below the base and gives 1, so slowed units do not play their move animation
  // more slowly.
  const float base = unit ? unit->sourceMoveSpeed : 0.0f;
  // A base of 0 (never captured) plays the neutral move speed rather than dividing by it.
  return base > 0 && speed > base ? (speed - base) / base + DEFAULT_MOVE_SPEED() : DEFAULT_MOVE_SPEED();
}

void AnimController::SetAttackAnimSpeed(float) { SetSpeed(AttackAnimSpeed(self().get())); }

void AnimController::SetMoveAnimSpeed(float speed) { SetSpeed(MoveAnimSpeed(self().get(), speed)); }

void AnimController::RevertAnimSpeed() { SetSpeed(1 / DEFAULT_ANImSPEED()); }
void AnimController::FrozenAnimSpeed() { SetSpeed(0); }

void AnimController::SetRawAnimSpeed(float speed, bool) {
  SetSpeed(1 / speed);
  // The stored value outlasts this call: OnUpdate reads it again on later frames through
  // AttackAnimSpeed and RevertAnimSpeed.
  DEFAULT_ANImSPEED() = speed;
}

// ---- driver forwarding

void AnimController::ForceIdle() {
  if (Motivo* m = Driver()) m->ForceIdle();
}
void AnimController::ForceDeath() {
  if (Motivo* m = Driver()) m->ForceDeath();
}
void AnimController::ResetAnimState() {
  if (Motivo* m = Driver()) m->ResetState();
}
void AnimController::ResetActionState() {
  if (Motivo* m = Driver()) m->ResetAction();
}

void AnimController::ForceNormalized(float normalized) {
  if (Motivo* m = Driver()) {
    // Replays the state that layer 0 is in now from another point: 0 is its start and 0.5 its
    // middle.
    const auto info = m->animator->GetCurrentAnimatorStateInfo(0);
    m->animator->Play(info.fullPathHash, 0, normalized);
  }
}

bool AnimController::IsInTransition() {
  Motivo* m = Driver();
  return m && m->IsInTranslation();
}

float AnimController::Playtime() {
  Motivo* m = Driver();
  return m ? m->Playtime() : 0.0f;
}

float AnimController::GetAnimationTime() {
  Motivo* m = Driver();
  if (!m) return kDeathClipFallback;
  const auto& controller = m->animator->runtimeAnimatorController();
  // The size must exceed the index, so a controller with 7 clips still gets the fallback of 1 and
  // one with 8 gives the length of its last clip.
  if (!controller || controller->animationClips.size() <= kDeathClipIndex) return kDeathClipFallback;
  return controller->animationClips[kDeathClipIndex].length;
}

// The name serves both as the method here and as the Motivo method it calls, so the two must
// match. Without a driver the answer is false.
#define OMBREL_DRIVER_QUERY(Name)     \
  bool AnimController::Name() {       \
    Motivo* m = Driver();             \
    return m && m->Name();            \
  }
OMBREL_DRIVER_QUERY(IsInHome)
OMBREL_DRIVER_QUERY(IsInIdle)
OMBREL_DRIVER_QUERY(IsInMove)
OMBREL_DRIVER_QUERY(IsInComboAttack)
OMBREL_DRIVER_QUERY(IsInSkill)
OMBREL_DRIVER_QUERY(IsInHit)
OMBREL_DRIVER_QUERY(IsInDefense)
OMBREL_DRIVER_QUERY(IsInShow)
#undef OMBREL_DRIVER_QUERY

bool AnimController::IsInIdleOrMove() {
  // The driver is fetched once for both questions, and a missing one counts as neither idle nor
  // moving.
  Motivo* m = Driver();
  return m && (m->IsInMove() || m->IsInIdle());
}

}  // namespace OmbrelClient::Character
