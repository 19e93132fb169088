#pragma once
// The animator driver of a unit model. AnimationBase names the play requests;
// Motivo, the one driver, turns them into parameter writes or direct state
// plays on the model's animator (the first one on its object or below), clears
// some parameters again after a delay, as tasks of the task runner would
// (cancelled when the driver is disabled; the parameters keep their values;
// its own task group stays empty), and answers
// questions about the first layer's current state by its tag. Without an
// animator every request does nothing and every query gives false or 0.
// The parameter ids are shared by every driver and recomputed on enabling.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/tasks/CoroutineManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"

namespace OmbrelClient::Character {
class Entity;
}

class AnimationBase : public engine::Behaviour {
 public:
  std::vector<int32_t> ComboList;
  std::vector<int32_t> AttackList;
  float animatSpeed = 1.0f;

  virtual void StopAction(bool IsStopAct) = 0;
  virtual void Idle(bool IsIdle) = 0;
  virtual void ForceIdle() = 0;
  virtual void PlayAnimByName(const std::string& name) = 0;
  virtual void ForceDeath() = 0;
  virtual void Move(bool IsMove) = 0;
  virtual void Death(bool IsDeath) = 0;
  virtual void Home(bool IsHome) = 0;
  virtual void ComboAttack(int32_t combo) = 0;
  virtual void HitStun(bool IsHitStun) = 0;
  virtual void HitUp(bool IsHitUp) = 0;
  virtual void StandUp(bool IsStandUp) = 0;
  virtual void Conjure(int32_t index) = 0;
  virtual void ConjureState(int32_t index) = 0;
  virtual void ResetState() = 0;
  virtual void ResetAction() = 0;
  virtual void Victory(bool isVictory) = 0;
  virtual void Failure(bool isFailure) = 0;
  virtual void Sleep(bool isSleep) = 0;
  virtual void Roar() = 0;
  virtual void Defense(bool isDefense) = 0;
  virtual void Show(bool isShow) = 0;
  virtual void Appear(bool isShow) = 0;
  virtual void Victorys(bool isShow) = 0;
  virtual void Rest(bool isShow) = 0;

  // The driver of a model: none when the node or anything below carries a
  // legacy animation, or nothing below carries an animator; else the Motivo on
  // the node's object, added when missing.
  static engine::Ref<AnimationBase> AddAnimationBase(engine::Transform* character);
};

class Motivo : public AnimationBase {
 public:
  Motivo();

  engine::Ref<engine::Animator> animator;
  engine::AnimatorStateInfo animatorStateInfo;
  engine::Ref<engine::Transform> rootBone;
  std::shared_ptr<OmbrelClient::Tasks::CoroutineManager> mCoroutineManager;
  // The unit on the driver's own object (held weakly: both live on one object).
  engine::Ref<OmbrelClient::Character::Entity> character() const;

  // The animator parameter ids, shared by every driver; set when any driver is enabled.
  static int32_t& ID_Idle();
  static int32_t& ID_Move();
  static int32_t& ID_ComboAttack();
  static int32_t& ID_Conjure();
  static int32_t& ID_Death();
  static int32_t& ID_HitUp();
  static int32_t& ID_HitStun();
  static int32_t& ID_Victory();
  static int32_t& ID_Failure();
  static int32_t& ID_StandUp();
  static int32_t& ID_StopAction();
  static int32_t& ID_Sleep();
  static int32_t& ID_Defense();
  static int32_t& ID_Show();
  static int32_t& ID_Appear();
  static int32_t& ID_Rest();
  static int32_t& ID_ConjureStateIndex();

  void OnEnable() override;
  void OnDisable() override;

  void StopAction(bool IsStopAct) override;
  void Idle(bool IsIdle) override { SetBool(ID_Idle(), IsIdle); }
  void ForceIdle() override { Play("breath"); }
  void PlayAnimByName(const std::string& name) override { Play(name); }
  void ForceDeath() override { Play("death"); }
  void Move(bool IsMove) override { SetBool(ID_Move(), IsMove); }
  void Death(bool IsDeath) override;
  void Home(bool) override {}
  void ComboAttack(int32_t combo) override;
  void HitStun(bool IsHitStun) override { SetBool(ID_HitStun(), IsHitStun); }
  void HitUp(bool IsHitUp) override;
  void StandUp(bool IsStandUp) override;
  void Conjure(int32_t index) override;
  void ConjureState(int32_t index) override { SetInt(ID_Conjure(), index); }
  void ResetState() override;
  void ResetAction() override;
  void Victory(bool isVictory) override;
  void Failure(bool isFailure) override;
  void Sleep(bool isSleep) override { PlayAnimByName(isSleep ? "breath2" : "breath"); }
  void Roar() override { PlayAnimByName("breath3"); }
  void Defense(bool isDefense) override { SetBool(ID_Defense(), isDefense); }
  void Show(bool isShow) override { SetBool(ID_Show(), isShow); }
  void Appear(bool isShow) override { SetBool(ID_Appear(), isShow); }
  void Victorys(bool isShow) override { SetBool(ID_Victory(), isShow); }
  void Rest(bool isShow) override { SetBool(ID_Rest(), isShow); }

  float Playtime();
  bool IsInHome() { return Tagged("home"); }
  bool IsInEmpty();
  bool IsInComboAttack();
  bool IsInAttackIndex(int32_t index);
  bool IsInSkill();
  bool IsInIdle();
  bool IsInMove();
  bool IsInHit();
  bool IsInDefense() { return Tagged("defense"); }
  bool IsInShow() { return Tagged("show"); }
  bool IsInAppear() { return Tagged("appear"); }
  bool IsInVictory() { return Tagged("victory"); }
  bool IsInRest() { return Tagged("rest"); }
  int32_t Tag();
  int32_t Name();
  bool IsInTranslation();
  // The first layer's current state tag, read once for several questions;
  // false (tag untouched) without an animator. The tag tests answer as
  // IsInComboAttack and IsInMove do for that state.
  bool ReadTag(int32_t* tag);
  static bool IsComboAttackTag(int32_t tag);
  static bool IsMoveTag(int32_t tag);
  bool GetBoolIDState(int32_t id);
  int32_t GetIndexIDState(int32_t id);

 private:
  void SetBool(int32_t id, bool v);
  void SetInt(int32_t id, int32_t v);
  void Play(const std::string& state);
  bool ReadState();  // copies layer 0's current state; false without an animator
  bool Tagged(const std::string& tag);
  bool TaggedHash(int32_t tagHash);  // Tagged, with the tag's hash
  void ClearLater(int32_t id, float seconds);
  void WriteAtEndOfFrame(int32_t id, bool value);
  enum class Wait { Seconds, NextFrame, EndOfFrame };
  void StartWrite(int32_t id, bool value, Wait wait, float seconds);
  static engine::Routine WriteLater(std::weak_ptr<engine::Object> driver, uint64_t disables, int32_t id, bool value,
                                    Wait wait, float seconds);
  static bool Cancelled(const std::weak_ptr<engine::Object>& driver, uint64_t disables);
  uint64_t disables_ = 0;  // OnDisable calls so far
  std::weak_ptr<OmbrelClient::Character::Entity> character_;
};
