#pragma once
// BecomeDeadAction: a unit's death as an action. Playing it marks the dying
// unit dead and runs its two death steps, PreDeath and then RealDeath, with
// the killer (the acting unit, possibly none) as attacker; all its work is
// done inside Play. It makes no node, starts no task, keeps no listener and
// never ends: it stays playing, raises no end notice and may be dropped as
// soon as Play returns. Made only by ActionManager::BecomeDead, which refuses
// a dying unit that is none or already dead. Main thread only.
#include "actions/BaseAction.h"
#include "engine/base/Ref.h"

namespace OmbrelClient::Character {

class Entity;

class BecomeDeadAction : public BaseAction {
 public:
  engine::Ref<Entity> targetUnit;  // the dying unit

  void OnPlay() override;
  void OnRecordStart() override {}
  void OnSendStart() override {}
  // Not alive, then the first and the second death step.
  void doAction();
};

}  // namespace OmbrelClient::Character
