#pragma once
// The visual and transformation kinds of high effect, besides the camera
// shake (ShakeCameraAction.h): blinding (Occoecatio, kind 23), a scripted
// perform that holds its target still while it plays (PlayEffectPerform,
// 39), the last-stand state (HuiGuangFanZhao, 42), the screen effect (41),
// and the transformations that nothing creates (the dispatcher reports them
// obsolete): morph (32), invisibility (40), material replacement (55) and
// self morph (62).
//
// The per-target kinds are group actions (ControlGroupAction) that make one
// sub-action per present target; the sub-action holds the target's state
// from its set step until it is stopped, plays the record's effects on the
// target, waits its duration and destroys itself; the group ends with its
// last sub-action. A target that refuses (IsInState) keeps nothing. The
// material replacement and the self morph take hold but show nothing and do
// not end by themselves; the screen effect shows nothing and is gone in the
// call that plays it. Made and played by the factory's creators
// (VisualHighEffCreators.cpp); main thread; each sub-action's routine runs
// under its own task group. Nothing is reported.
#include <memory>

#include "effects/BaseHighEffAction.h"
#include "effects/ControlHighEffActions.h"
#include "engine/runtime/Routine.h"

namespace OmbrelClient::Tasks {
class CoroutineManager;
}

namespace OmbrelClient::Character {

// The per-target part of the visual kinds: a target, a routine on its own
// task group, and the wait-and-end step.
class VisualSubAction : public BaseHighEffAction {
 public:
  Unit targetUnit;

  VisualSubAction();
  // Without a target there is nothing to hold.
  bool IsInState() const override { return !targetUnit; }
  void StartHighEff() override;
  void StopHighEff() override;
  void LetGo() override;

 protected:
  // The routine: the kind's first step, then wait Duration() and destroy.
  virtual void FirstStep() { PlayEffects(targetUnit); }
  virtual float Duration() const;
  static engine::Routine Steps(std::weak_ptr<VisualSubAction> weak);

  std::shared_ptr<Tasks::CoroutineManager> tasks_;
};

// Blinding: the target's ZhiMang count for the time of strParam1 (a
// formula of the target, caster and level); refused by an invincible,
// blind or magic-immune target.
class OccoecatioSubAction : public VisualSubAction {
 public:
  float exist_time = 0;

  bool IsInState() const override;
  void SetState() override;
  void RevertState() override;

 protected:
  float Duration() const override { return exist_time; }
};

// A scripted perform: the target locked (cooldowns, movement, AI, actions)
// for param1 seconds while each perform id's animation and effect play on it.
class PlayEffectPerformSubAction : public VisualSubAction {
 public:
  void SetState() override;
  void RevertState() override;

 protected:
  void FirstStep() override;
};

// The last stand: the HuiGuangFanZhao count for param1 seconds with the
// record's effects; refused while the target already has it.
class HuiGuangFanZhaoSubAction : public VisualSubAction {
 public:
  bool IsInState() const override;
  void SetState() override;
  void RevertState() override;
};

// Morph: BianShen with every renderer off for param1 seconds; the target's
// action is interrupted, the record's effects and the shape (strParam1, a
// perform id) play on it. Refused by an invincible, morphed or magic-immune
// target.
class MorphSubAction : public VisualSubAction {
 public:
  bool IsInState() const override;
  void SetState() override;
  void RevertState() override;

 protected:
  void FirstStep() override;
};

// Invisibility: character effects locked, the Invisible count and the layer
// "Invisible" for param1 seconds; without a positive param1 until it is
// destroyed from outside.
class InvisibleSubAction : public VisualSubAction {
 public:
  int32_t visibleType = 0;  // takes no part in the behaviour

  void SetState() override;
  void RevertState() override;
  void StartHighEff() override;

 protected:
  void FirstStep() override {}
};

// Material replacement: takes hold and shows nothing; it does not end by itself.
class ReplaceMaterialSubAction : public VisualSubAction {
 public:
  void StartHighEff() override {}
};

// Self morph on the acting unit: takes hold and shows nothing; it does not
// end by itself.
class SelfMorphAction : public BaseHighEffAction {
 public:
  void StartHighEff() override {}
};

// The screen effect: no unit, no targets; gone in the call that plays it.
class ScreenEffectAction : public BaseHighEffAction {
 public:
  void StartHighEff() override {}
  void OnPlay() override;
};

using OccoecatioAction = ControlGroupAction<OccoecatioSubAction>;
using PlayEffectPerformAction = ControlGroupAction<PlayEffectPerformSubAction>;
using HuiGuangFanZhaoAction = ControlGroupAction<HuiGuangFanZhaoSubAction>;
using MorphAction = ControlGroupAction<MorphSubAction>;
// Invisibility keeps the template's perform step: the record's performs per target.
using InvisibleAction = ControlGroupAction<InvisibleSubAction, true>;
using ReplaceMaterialAction = ControlGroupAction<ReplaceMaterialSubAction>;

}  // namespace OmbrelClient::Character
