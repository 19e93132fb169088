#pragma once
// The high-effect kinds that take buffs and high effects away from their
// targets, all in their special step (after the template's damage, perform
// and attach steps), through the managers' own removal (which reverts data
// changes, drops states and sends the removal notices):
// - QuSanAction (dispel, kind 67) strips positive, JingHuaAction (purify,
//   kind 66) negative effects: per present target, whole buffs of that
//   polarity in the order they were added, then whole high effects, within
//   one budget of the record's strParam1 (a whole number; 0 = no limit). A
//   count that is not a whole number of 0 or more is logged as an error and
//   removes nothing.
// - ClearAllDebuffAction (kind 29): every negative buff and high effect of
//   each present target.
// - ClearAllBuffAction / ClearHalfBuffAction: all layers / half the layers
//   (rounded down) of the buff named by strParam1 on each present target.
// None ends by itself. Main thread only.
#include <cstdint>

#include "effects/BaseHighEffAction.h"

namespace OmbrelClient::Character {

// Removes by polarity (1 positive, 2 negative) within the record's count.
class PolarityClearAction : public BaseHighEffAction {
 protected:
  void ClearByPolarity(int32_t mode, const char* kind);
};

class QuSanAction : public PolarityClearAction {
 public:
  void doStartHighEffect_Special() override;
};

class JingHuaAction : public PolarityClearAction {
 public:
  void doStartHighEffect_Special() override;
};

class ClearAllDebuffAction : public BaseHighEffAction {
 public:
  void doStartHighEffect_Special() override;
};

class ClearAllBuffAction : public BaseHighEffAction {
 public:
  void doStartHighEffect_Special() override;
};

class ClearHalfBuffAction : public BaseHighEffAction {
 public:
  void doStartHighEffect_Special() override;
};

}  // namespace OmbrelClient::Character
