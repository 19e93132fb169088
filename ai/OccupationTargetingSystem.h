#pragma once
// OccupationTargetingSystem: a targeting kind that nothing makes by default:
// attack target = the live selected target, else, when any hostile is
// remembered, the attacks-you unit if it is the player's hero or a melee or
// strong fighter, otherwise the nearest remembered hostile. While started:
// deaths are forgotten; the owner's destruction or avoidance clears the
// memory. Main thread only.
#include <memory>

#include "ai/TargetingSystem.h"
#include "core/bus/MobaMessage.h"

namespace OmbrelClient::AI {

class OccupationTargetingSystem : public TargetingSystem {
 public:
  using TargetingSystem::TargetingSystem;

  void onStart() override;
  void onStop() override;
  void onDestroy() override {}
  void UpdateTargetState() override { CheckGoals(); }
  void UpdateAttackTarget() override;
  bool SelectOutTarget() override { return SelectAliveSelectedTarget(); }
  bool SelectVisiableTarget() override;
  bool SelectMapTarget() override { return false; }

 private:
  void OnSpawn(const std::shared_ptr<Message::MobaMessage>&) {}
  void OnDeath(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnOwnerGone(const std::shared_ptr<Message::MobaMessage>& msg);
};

}  // namespace OmbrelClient::AI
