/*
 * Turns play requests into animator parameter writes or direct state plays, and answers state
 * queries from a fresh copy of layer 0's state. Requests that must not stay raised write their
 * parameter at once and then start a routine on the task runner that lowers it later. OnEnable has
 * to run first, since it finds the animator and fills the shared parameter ids that the requests
 * use. A count of disables links the two halves: a delayed write remembers the count it started
 * with and gives up once the count has moved on.
 */
#include "units/Motivo.h"

#include <string_view>

#include "core/context/ClientContext.h"
#include "core/tasks/TaskManager.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "units/Entity.h"

namespace {
// One instance belongs to the client context and serves all drivers. The ids stay 0 until the
// first OnEnable fills them, so a request made through them before that would not address the
// intended parameter.
struct MotivoStatics : OmbrelClient::ClientContext::Part {
  int32_t ID_Idle = 0, ID_Move = 0, ID_ComboAttack = 0, ID_Conjure = 0, ID_Death = 0, ID_HitUp = 0, ID_HitStun = 0,
      ID_Victory = 0, ID_Failure = 0, ID_StandUp = 0, ID_StopAction = 0, ID_Sleep = 0, ID_Defense = 0, ID_Show = 0,
      ID_Appear = 0, ID_Rest = 0, ID_ConjureStateIndex = 0;
};
MotivoStatics& Statics() { return OmbrelClient::ClientContext::Of<MotivoStatics>(); }

// The hashes of the state tags that the frequent queries test, made at compile time.
using engine::AnimatorConstantHash;
// Ordered by combo number, so combo n is at index n - 1. IsInAttackIndex relies on this order.
constexpr int32_t kAttackTags[5] = {AnimatorConstantHash("attack1"), AnimatorConstantHash("attack2"),
                                    AnimatorConstantHash("attack3"), AnimatorConstantHash("attack4"),
                                    AnimatorConstantHash("attack5")};
constexpr int32_t kConjureTags[4] = {AnimatorConstantHash("conjure1"), AnimatorConstantHash("conjure2"),
                                     AnimatorConstantHash("conjure3"), AnimatorConstantHash("conjure4")};
constexpr int32_t kBreathTag = AnimatorConstantHash("breath"), kRunTag = AnimatorConstantHash("run"),
                  kHitTag = AnimatorConstantHash("hit");
}  // namespace

int32_t& Motivo::ID_Idle() { return Statics().ID_Idle; }
int32_t& Motivo::ID_Move() { return Statics().ID_Move; }
int32_t& Motivo::ID_ComboAttack() { return Statics().ID_ComboAttack; }
int32_t& Motivo::ID_Conjure() { return Statics().ID_Conjure; }
int32_t& Motivo::ID_Death() { return Statics().ID_Death; }
int32_t& Motivo::ID_HitUp() { return Statics().ID_HitUp; }
int32_t& Motivo::ID_HitStun() { return Statics().ID_HitStun; }
int32_t& Motivo::ID_Victory() { return Statics().ID_Victory; }
int32_t& Motivo::ID_Failure() { return Statics().ID_Failure; }
int32_t& Motivo::ID_StandUp() { return Statics().ID_StandUp; }
int32_t& Motivo::ID_StopAction() { return Statics().ID_StopAction; }
int32_t& Motivo::ID_Sleep() { return Statics().ID_Sleep; }
int32_t& Motivo::ID_Defense() { return Statics().ID_Defense; }
int32_t& Motivo::ID_Show() { return Statics().ID_Show; }
int32_t& Motivo::ID_Appear() { return Statics().ID_Appear; }
int32_t& Motivo::ID_Rest() { return Statics().ID_Rest; }
int32_t& Motivo::ID_ConjureStateIndex() { return Statics().ID_ConjureStateIndex; }

engine::Ref<AnimationBase> AnimationBase::AddAnimationBase(engine::Transform* character) {
  if (!character) return {};
  engine::GameObject* go = character->gameObject();
  if (go->GetComponentInChildren<engine::Animation>(true)) return {};
  if (!go->GetComponentInChildren<engine::Animator>(true)) return {};
  if (auto existing = go->GetComponent<Motivo>()) return existing;
  return go->AddComponent<Motivo>();
}

Motivo::Motivo() : mCoroutineManager(std::make_shared<OmbrelClient::Tasks::CoroutineManager>()) {}

// Gives an empty reference when no unit was found or the unit is gone.
engine::Ref<OmbrelClient::Character::Entity> Motivo::character() const {
  return engine::Ref<OmbrelClient::Character::Entity>(character_.lock());
}

// The unit and the animator are looked up only while missing, so enabling again keeps the ones
// already held, including an animator assigned from outside.
void Motivo::OnEnable() {
  engine::GameObject* go = gameObject();
  if (character_.expired())
    if (auto unit = go->GetComponent<OmbrelClient::Character::Entity>()) character_ = unit.shared();
  // Below objects may not have woken yet when a template is cloned: look at them all.
  if (!animator) animator = go->GetComponentInChildren<engine::Animator>(true);
  using engine::Animator;
  MotivoStatics& ids = Statics();
  ids.ID_Idle = Animator::StringToHash("IsIdle");
  ids.ID_Move = Animator::StringToHash("IsMove");
  ids.ID_ComboAttack = Animator::StringToHash("ComboAttack");
  ids.ID_Conjure = Animator::StringToHash("Conjure");
  ids.ID_Death = Animator::StringToHash("IsDeath");
  ids.ID_HitUp = Animator::StringToHash("IsHitUp");
  ids.ID_HitStun = Animator::StringToHash("IsHitStun");
  ids.ID_Victory = Animator::StringToHash("IsVictory");
  ids.ID_Failure = Animator::StringToHash("IsFailure");
  ids.ID_StandUp = Animator::StringToHash("IsStandUp");
  ids.ID_StopAction = Animator::StringToHash("StopAction");
  ids.ID_Sleep = Animator::StringToHash("IsSleep");
  ids.ID_Defense = Animator::StringToHash("IsDefense");
  ids.ID_Show = Animator::StringToHash("IsShow");
  ids.ID_Appear = Animator::StringToHash("IsAppear");
  ids.ID_Rest = Animator::StringToHash("IsRest");
  ids.ID_ConjureStateIndex = Animator::StringToHash("ConjureState");
}

// A counter is used because a flag would be reset by the next enabling. A write started at count 2
// still sees 3 after a disable and an enable, and so stays cancelled.
void Motivo::OnDisable() {
  ++disables_;  // the delayed writes started before it are cancelled
  mCoroutineManager->StopAllCoroutine();
}

void Motivo::SetBool(int32_t id, bool v) {
  if (animator) animator->SetBool(id, v);
}

void Motivo::SetInt(int32_t id, int32_t v) {
  if (animator) animator->SetInteger(id, v);
}

void Motivo::Play(const std::string& state) {
  if (animator) animator->Play(state);
}

// A delayed write runs as a task of the group would, on the task runner: it
// waits a frame first, then the write's own wait, and at each resumption ends
// when the driver was disabled meanwhile; it writes only while the driver and
// its animator are there. It is a routine of the runner itself rather than a
// task (no task state, no event, nothing left in the group's list).
engine::Routine Motivo::WriteLater(std::weak_ptr<engine::Object> driver, uint64_t disables, int32_t id, bool value,
                                   Wait wait, float seconds) {
  co_yield engine::WaitForNextFrame{};
  // Tested after both waits, since the driver can be disabled during either one. Only a weak
  // pointer is held across the waits, so a pending write does not keep the driver alive.
  if (Cancelled(driver, disables)) co_return;
  switch (wait) {
    case Wait::Seconds: co_yield engine::WaitForSeconds(seconds); break;
    case Wait::NextFrame: co_yield engine::WaitForNextFrame{}; break;
    case Wait::EndOfFrame: co_yield engine::WaitForEndOfFrame{}; break;
  }
  if (Cancelled(driver, disables)) co_return;
  // The cast holds because StartWrite passes the weak pointer of a Motivo. The null test below
  // covers a driver destroyed during the waits.
  auto self = std::static_pointer_cast<Motivo>(driver.lock());
  if (self && self->animator) self->animator->SetBool(id, value);
}

// A driver that no longer exists counts as not cancelled: the routine then runs on to its end,
// where the failed lock keeps it from writing.
bool Motivo::Cancelled(const std::weak_ptr<engine::Object>& driver, uint64_t disables) {
  auto self = driver.lock();
  return self && static_cast<const Motivo&>(*self).disables_ != disables;
}

// The current disable count is copied into the routine here. Each request starts a write of its
// own and neither replaces nor postpones one that is already waiting.
void Motivo::StartWrite(int32_t id, bool value, Wait wait, float seconds) {
  // Without a runner a task never starts: nothing is written.
  if (const auto& runner = OmbrelClient::Tasks::TaskManager::singleton())
    runner->StartCoroutine(WriteLater(weak_from_this(), disables_, id, value, wait, seconds));
}

// The delay comes on top of the frame that each write waits first: 0.5 means one frame and then
// half a second, while 0 means two frame waits in a row.
void Motivo::ClearLater(int32_t id, float seconds) {
  if (seconds > 0) StartWrite(id, false, Wait::Seconds, seconds);
  else StartWrite(id, false, Wait::NextFrame, 0);
}

void Motivo::WriteAtEndOfFrame(int32_t id, bool value) { StartWrite(id, value, Wait::EndOfFrame, 0); }

// The lowering write is started whatever the argument was, and lands at a frame's end after the
// common one-frame wait.
void Motivo::StopAction(bool IsStopAct) {
  if (!animator) return;
  SetBool(ID_StopAction(), IsStopAct);
  WriteAtEndOfFrame(ID_StopAction(), false);
}

void Motivo::Death(bool IsDeath) {
  if (!animator) return;
  SetBool(ID_Death(), IsDeath);
  ClearLater(ID_Death(), 0.5f);
}

void Motivo::HitUp(bool IsHitUp) {
  if (!animator) return;
  SetBool(ID_HitUp(), IsHitUp);
  ClearLater(ID_HitUp(), 0);
}

void Motivo::StandUp(bool IsStandUp) {
  if (!animator) return;
  SetBool(ID_StandUp(), IsStandUp);
  ClearLater(ID_StandUp(), 0);
}

// Victorys writes the same parameter without a delayed clear, so a write still pending from here
// also lowers a value that Victorys raised.
void Motivo::Victory(bool isVictory) {
  if (!animator) return;
  SetBool(ID_Victory(), isVictory);
  ClearLater(ID_Victory(), 5);
}

void Motivo::Failure(bool isFailure) {
  if (!animator) return;
  SetBool(ID_Failure(), isFailure);
  ClearLater(ID_Failure(), 5);
}

// A request for the attack already playing is dropped so that it does not start over: combo 2 does
// nothing in "attack2" but plays "attack2" from "attack1". Numbers above 5 are still played by
// name.
void Motivo::ComboAttack(int32_t combo) {
  if (!animator || combo <= 0 || IsInAttackIndex(combo)) return;
  Play("attack" + std::to_string(combo));
}

// Negative indexes are ignored here, whereas ConjureState writes the same parameter with no such
// filter.
void Motivo::Conjure(int32_t index) {
  if (index >= 0) SetInt(ID_Conjure(), index);
}

// Clears just these four flags and the two integers. Raised flags such as IsHitUp or IsVictory are
// left to their delayed writes, which this does not cancel.
void Motivo::ResetState() {
  SetInt(ID_ComboAttack(), 0);
  SetInt(ID_Conjure(), 0);
  for (int32_t id : {ID_Move(), ID_HitStun(), ID_Death(), ID_Defense()}) SetBool(id, false);
}

void Motivo::ResetAction() {
  SetInt(ID_ComboAttack(), 0);
  SetInt(ID_Conjure(), 0);
}

// Without an animator the last copied state stays in animatorStateInfo, so callers must test the
// result before using it.
bool Motivo::ReadState() {
  if (!animator) return false;
  animatorStateInfo = animator->GetCurrentAnimatorStateInfo(0);
  return true;
}

bool Motivo::Tagged(const std::string& tag) { return ReadState() && animatorStateInfo.IsTag(tag); }
bool Motivo::TaggedHash(int32_t tagHash) { return ReadState() && animatorStateInfo.tagHash == tagHash; }

// Indexes 1 to 5 use the ready-made hashes, for example 3 reads kAttackTags[2]. Others build the
// tag text, so 6 tests "attack6".
bool Motivo::IsInAttackIndex(int32_t index) {
  if (index >= 1 && index <= 5) return TaggedHash(kAttackTags[index - 1]);
  return Tagged("attack" + std::to_string(index));
}
bool Motivo::IsInIdle() { return TaggedHash(kBreathTag); }
bool Motivo::IsInMove() { return TaggedHash(kRunTag); }
bool Motivo::IsInHit() { return TaggedHash(kHitTag); }

// A result of 0 can mean the start of a state or a missing animator.
float Motivo::Playtime() { return ReadState() ? animatorStateInfo.normalizedTime : 0.0f; }
bool Motivo::IsInEmpty() { return ReadState() && animatorStateInfo.IsName("Action Layer.Empty"); }

// Narrower than IsInAttackIndex: a state tagged "attack6" matches index 6 there but does not count
// here.
bool Motivo::IsInComboAttack() { return ReadState() && IsComboAttackTag(animatorStateInfo.tagHash); }

bool Motivo::ReadTag(int32_t* tag) {
  if (!ReadState()) return false;
  *tag = animatorStateInfo.tagHash;
  return true;
}

bool Motivo::IsComboAttackTag(int32_t tag) {
  for (int32_t attack : kAttackTags)
    if (tag == attack) return true;
  return false;
}

bool Motivo::IsMoveTag(int32_t tag) { return tag == kRunTag; }

// The state is read once and compared with the four tags, so the answer concerns a single moment.
bool Motivo::IsInSkill() {
  if (!ReadState()) return false;
  for (int32_t tag : kConjureTags)
    if (animatorStateInfo.tagHash == tag) return true;
  return false;
}

int32_t Motivo::Tag() { return ReadState() ? animatorStateInfo.tagHash : 0; }
int32_t Motivo::Name() { return ReadState() ? animatorStateInfo.shortNameHash : 0; }
// During a blend the tag queries still answer for the state being left, so a caller that needs a
// settled state has to ask this too.
bool Motivo::IsInTranslation() { return animator && animator->IsInTransition(0); }
bool Motivo::GetBoolIDState(int32_t id) { return animator && animator->GetBool(id); }
int32_t Motivo::GetIndexIDState(int32_t id) { return animator ? animator->GetInteger(id) : 0; }
