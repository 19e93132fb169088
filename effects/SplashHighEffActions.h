#pragma once
// The high-effect kinds that spread a hit over several units, made only by
// their own factory creators (the dispatch reports their kinds as obsolete):
// - SputteringAction (splash): no damage at its start; each of the record's
//   performs starts at the first target, toward the whole list, with the
//   key of the acting unit's skill in slot skillIndex (nothing without that
//   skill or without targets) and this action as its owning high effect, not
//   as a sub-action. The splash chain the perform makes calls DoDamage for
//   every unit it reaches (the record's data changes on it) and destroys
//   this action when it ends; a splash whose performs make no chain does not
//   end by itself.
// - BetweenSputterAction (bouncing splash): the splash over its list after
//   ReSort, which inserts about half of the units again at drawn places, so
//   the chain comes back to them.
// - BaoZhaAction (explosion): after the template's steps, the record's
//   effects on each present target, then the record's strParam1 as an effect
//   on the acting unit. Ends when its performs and effects have ended.
// - FengBaoZhiYanAction (storm eye): the first two valid perform ids as
//   performs from the acting unit toward the whole list, the third as an
//   effect on each present target; further ids are ignored. Ends when they
//   have ended.
// Main thread only.
#include <cstdint>

#include "effects/BaseHighEffAction.h"

namespace OmbrelClient::Character {

class SputteringAction : public BaseHighEffAction {
 public:
  int32_t skillIndex = 0;

  void doStartHighEffect_Damage() override {}
  void doStartHighEffect_Perform() override;
  void DoDamage(const Unit& target) override;
};

class BetweenSputterAction : public SputteringAction {
 public:
  void doStartHighEffect_Perform() override;
  // Walks the list once, picking each unit on a 50 percent roll, then
  // inserts each picked unit again at a drawn index in [0, size - 1) (0
  // while the list holds one or two units).
  static void ReSort(EntityList* targets);
};

class BaoZhaAction : public BaseHighEffAction {
 public:
  void doStartHighEffect_Special() override;
  void doStartHighEffect_End() override;
};

class FengBaoZhiYanAction : public BaseHighEffAction {
 public:
  void doStartHighEffect_Perform() override;
};

}  // namespace OmbrelClient::Character
