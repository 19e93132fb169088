#pragma once
// The small high-effect kinds whose whole behaviour is one template step or
// none, made by the high-effect dispatch through their factory creators:
// SimpleHighEffectAction (kind 0, the template's steps only),
// AttachBuffAction (kind 10: the record's buff on each present target,
// without the factory's target test), AttackForTargeBuffAction (kind 31, no
// step of its own) and DestroyHighEffAction (kind 59: removes the record's
// high effect from each present target, plays no perform). None of them ends
// by itself: the start action that dispatched it destroys it. Main thread.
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

}  // namespace OmbrelClient::Character
