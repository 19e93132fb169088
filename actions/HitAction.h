#pragma once
// HitAction: the hit perform (effect type 11), made once per target of the
// dispatching perform; its own unit is the target. By the record's
// effectParam1 (truncated) it shows, as its only sub-action, the perform's
// effect on the target (0), a link from the target to the caster (1, only
// with a caster), or an absorb missile from the caster into the target (2);
// any other value makes nothing and the perform waits for its owner. It
// ends when its sub-action ends. Made only by ActionManager::Hit; main
// thread only.
#include "actions/BasePerformAction.h"

namespace OmbrelClient::Character {

class HitAction : public BasePerformAction {
 public:
  engine::Ref<Entity> casterUnit;

  void OnPlay() override;
  void doAction() override;
  void OnRecordStart() override {}
};

}  // namespace OmbrelClient::Character
