#pragma once
// The small high-effect kinds whose whole behaviour is one template step or
// none, made by the high-effect dispatch through their factory creators:
// SimpleHighEffectAction (kind 0, the template's steps only),
// AttachBuffAction (kind 10: the record's buff on each present target,
// without the factory's target test), AttackForTargeBuffAction (kind 31, no
// step of its own) and DestroyHighEffAction (kind 59: removes the record's
// high effect from each present target, plays no perform). None of them ends
// by itself: the start action that dispatched it destroys it. Main thread.
//
// The kinds below are made only by their own factory creators (the dispatch
// reports their kinds as obsolete): AddStateEffectAction (destroys itself as
// it starts), AddDataBagAction and AttachBombAction (the template's steps
// only), DoSkillEffAgainAction (a task that ends at once, stopped with the
// action) and ConjureSkillAction (the acting unit casts the record's
// strParam1 skill at the first target, only for the master action).
#include "effects/BaseHighEffAction.h"

namespace OmbrelClient::Character {

class SimpleHighEffectAction : public BaseHighEffAction {};

class AttachBuffAction : public BaseHighEffAction {
 public:
  void doStartHighEffect_Special() override;
};

class AttackForTargeBuffAction : public BaseHighEffAction {
 public:
  void doStartHighEffect_Special() override {}
};

class DestroyHighEffAction : public BaseHighEffAction {
 public:
  void doStartHighEffect_Perform() override {}
  void doStartHighEffect_Special() override;
};

class AddStateEffectAction : public BaseHighEffAction {
 public:
  void StartHighEff() override;
  void StopHighEff() override {}
};

class AddDataBagAction : public BaseHighEffAction {
 public:
  void doStartHighEffect_Special() override {}
};

class AttachBombAction : public BaseHighEffAction {};

class DoSkillEffAgainAction : public BaseHighEffAction {
 public:
  Unit targetUnit;
  void StartHighEff() override;
  void StopHighEff() override;
  void LetGo() override;
};

class ConjureSkillAction : public BaseHighEffAction {
 public:
  void doStartHighEffect_Special() override;
};

}  // namespace OmbrelClient::Character
