#pragma once
// HeroTargetingSystem: the targeting kind of every unit not of side BL. Attack
// target: the live selected target, else the first visible hostile by hatred,
// else (the player's hero only) the map opponent by hatred in auto battle, or
// no attack goal without it. While started it keeps the memory up to date from
// spawn, death and wound messages and follows the auto-battle switch.
// Main thread only.
#include <memory>

#include "ai/TargetingSystem.h"
#include "core/bus/MobaMessage.h"

namespace OmbrelClient::AI {

class HeroTargetingSystem : public TargetingSystem {
 public:
  // isAutoBattle: the game's auto-battle setting while the game plays, else false.
  HeroTargetingSystem(const Unit& owner, std::shared_ptr<SensoryMemory> memory,
                      std::shared_ptr<BehaviorSystem> behavior);

  void onStart() override;
  void onStop() override;
  void onDestroy() override {}
  void UpdateTargetState() override { CheckGoals(); }
  void UpdateAttackTarget() override;
  bool SelectOutTarget() override { return SelectAliveSelectedTarget(); }
  bool SelectVisiableTarget() override;
  bool SelectMapTarget() override;

  bool isTargetInDistance = false;  // the last choice found neither a selected nor a visible target
  bool isAutoBattle = false;

 protected:
  void OnSpawn(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnDeath(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnWound(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnAuto(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnAutoClose(const std::shared_ptr<Message::MobaMessage>& msg);
};

}  // namespace OmbrelClient::AI
