#pragma once
// DistanceTargetingSystem: a targeting kind that nothing makes by default:
// attack target = the live selected target, else the nearest visible hostile,
// else (the player's hero in auto battle) the nearest map opponent. While
// started: spawns are remembered (the owner's included), deaths forgotten,
// the owner's destruction clears the memory, auto battle is followed.
// Main thread only.
#include <memory>

#include "ai/TargetingSystem.h"
#include "core/bus/MobaMessage.h"

namespace OmbrelClient::AI {

class DistanceTargetingSystem : public TargetingSystem {
 public:
  DistanceTargetingSystem(const Unit& owner, std::shared_ptr<SensoryMemory> memory,
                          std::shared_ptr<BehaviorSystem> behavior);

  void onStart() override;
  void onStop() override;
  void onDestroy() override {}
  void UpdateTargetState() override { CheckGoals(); }
  void UpdateAttackTarget() override;
  bool SelectOutTarget() override { return SelectAliveSelectedTarget(); }
  bool SelectVisiableTarget() override;
  bool SelectMapTarget() override;

  bool isAutoBattle = false;

 private:
  void OnSpawn(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnDeath(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnDestroyOwner(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnAuto(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnAutoClose(const std::shared_ptr<Message::MobaMessage>& msg);
};

}  // namespace OmbrelClient::AI
