#pragma once
// The protective kinds of high effect: invincibility (WuDi), magic immunity
// (MoFaMianYi), life shield (ShengMingHuDun), block (GeDang), reflection
// (FanShang) and life steal (XiXue) as group actions with one sub-action per
// present target, like the control kinds; the defence stance (FangYu), the
// magic shield (MoFaHuDun) and the resident property as single actions.
// Each holds its unit's state for its duration and gives it back on its
// stop; the combat arithmetic (units/DataChangeManager) reads the states.
// Shield, block, reflection and life steal also hear one unit message each
// on the numbered bus, from their state's start to its revert, and act when
// it concerns their unit. A unit already in the kind's own state refuses a
// second one (invincibilities add up instead). Made and played by the
// factory's creators (effects/HighEffCreators.cpp); main thread, routines
// and bus handlers in the engine's per-frame passes.
//
// Reflection answers only the skill hits its unit took while it reflected,
// each by its own final damage (the unit's data-change component notes them),
// so a reflected wound, a buff's or effect's wound and a heal are never
// reflected; life steal heals only from a loss its unit dealt.
#include <cstdint>
#include <memory>

#include "core/bus/MobaMessage.h"
#include "effects/ControlHighEffActions.h"

namespace OmbrelClient::Character {

// The per-target part of the protective group kinds: only its own state
// refuses it; an optional bus listener lives from SetState to RevertState.
class ProtectSubAction : public ControlSubAction {
 public:
  void SetState() override;
  void RevertState() override;

 protected:
  bool OnlyOwnState() const override { return true; }
  // The kind's own taking, after the duration is read and before its state is
  // added; and the message it hears (0: none).
  virtual void Take() {}
  virtual int32_t HeardMessage() const { return 0; }
  virtual void OnMessage(const Message::MobaMessage&) {}
  // Whether the message concerns this unit while it lives.
  bool AboutMyLiveUnit(const Message::MobaMessage& msg) const;

 private:
  void Hear(const std::shared_ptr<Message::MobaMessage>& msg);
  Message::MobaMessageFunc listener_;
};

class WuDiSubAction : public ProtectSubAction {
 public:
  // Every invincibility adds its own count.
  bool IsInState() const override { return !targetUnit; }

 protected:
  StateType OwnState() const override { return StateType::WuDi; }
};

class MoFaMianYiSubAction : public ProtectSubAction {
 protected:
  StateType OwnState() const override { return StateType::MoFaMianYi; }
};

class ShengMingHuDunSubAction : public ProtectSubAction {
 public:
  float hudunValue = 0;

  void OnGetMsg_Entity_Wound(const Message::MobaMessage& msg);

 protected:
  StateType OwnState() const override { return StateType::ShengMingHuDun; }
  void Take() override;
  void Revert() override;
  int32_t HeardMessage() const override;
  void OnMessage(const Message::MobaMessage& msg) override { OnGetMsg_Entity_Wound(msg); }
};

class GeDangSubAction : public ProtectSubAction {
 public:
  int32_t gedang_count = 0;

  void OnGetMsg_Entity_GeDang(const Message::MobaMessage& msg);

 protected:
  StateType OwnState() const override { return StateType::GeDang; }
  void Take() override;
  int32_t HeardMessage() const override;
  void OnMessage(const Message::MobaMessage& msg) override { OnGetMsg_Entity_GeDang(msg); }
};

class FanShangSubAction : public ProtectSubAction {
 public:
  void OnGetMsg_Entity_Wound(const Message::MobaMessage& msg);

 protected:
  StateType OwnState() const override { return StateType::FanShang; }
  void Revert() override;
  int32_t HeardMessage() const override;
  void OnMessage(const Message::MobaMessage& msg) override { OnGetMsg_Entity_Wound(msg); }
};

class XiXueSubAction : public ProtectSubAction {
 public:
  void OnGetMsg_Entity_HitTarget(const Message::MobaMessage& msg);

 protected:
  StateType OwnState() const override { return StateType::XiXue; }
  int32_t HeardMessage() const override;
  void OnMessage(const Message::MobaMessage& msg) override { OnGetMsg_Entity_HitTarget(msg); }
};

using WuDiAction = ControlGroupAction<WuDiSubAction>;
using MoFaMianYiAction = ControlGroupAction<MoFaMianYiSubAction>;
using ShengMingHuDunAction = ControlGroupAction<ShengMingHuDunSubAction>;
using GeDangAction = ControlGroupAction<GeDangSubAction>;
using FanShangAction = ControlGroupAction<FanShangSubAction>;
using XiXueAction = ControlGroupAction<XiXueSubAction>;

// The single protective actions: the state (if any) on `targetUnit`, a
// routine that waits the lifetime and destroys the action; none of the
// template's damage, perform or attachment steps run. A running one keeps
// itself alive (actions/LiveActions) until it is destroyed, so a caller that
// drops it does not leave its state on for good.
class SingleProtectAction : public BaseHighEffAction {
 public:
  Unit targetUnit;

  SingleProtectAction();
  void StartHighEff() override;
  void StopHighEff() override;
  void OnDestroy() override;
  void LetGo() override;

 protected:
  virtual float Lifetime() const = 0;
  virtual void FirstStep() {}
  engine::Routine Steps();
  std::shared_ptr<Tasks::CoroutineManager> tasks_;
  float exist_time = 0;
};

// The defence stance on the acting unit: refused while it is invincible,
// magic-immune or already defending; it defends in place, unturning and
// locked, and every damage entry of a skill hit on it is dropped.
class FangYuAction : public SingleProtectAction {
 public:
  bool IsInState() const override;
  void SetState() override;
  void RevertState() override;

 protected:
  float Lifetime() const override { return exist_time; }
  void FirstStep() override;
};

// The magic shield: its state for `param1` seconds; nothing else reads it.
class MoFahuDunAction : public SingleProtectAction {
 public:
  bool IsInState() const override;
  void SetState() override;
  void RevertState() override;

 protected:
  float Lifetime() const override;
};

// The resident property: no state; it lives `param3` seconds, for ever when
// that is not above 0.
class ResidentPropAction : public SingleProtectAction {
 protected:
  float Lifetime() const override;
};

}  // namespace OmbrelClient::Character
