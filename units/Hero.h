#pragma once
// Hero: a moving unit of the player's or the enemy's side. On create it takes
// the layer "Unit". While started it listens on the buses (celebration,
// step-back registration, round end), holding itself weakly so that a hero
// destroyed by its object is never called. A ranged hero of the LM side keeps
// a step-back check on the shared ticked queue "StepBack": every
// stepBackCheckFreq seconds, when its attack target is nearer than
// stepBackCheckMinDis (ignoring height) and it can move, it asks the target to
// wait and walks back to attack range. The player's hero sends its battle
// voice every voiceCdTime seconds. Main thread only.
#include <memory>

#include "core/bus/MobaMessage.h"
#include "engine/steer/TickedQueue.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

class Hero : public MovingEntity {
 public:
  std::shared_ptr<engine::steer::TickedQueue> _queue;
  std::shared_ptr<engine::steer::TickedObject> _tickedObject;
  float stepBackCheckFreq = 5;
  float stepBackCheckMinDis = 5;
  float stepBackDisAdd = 0.2f;
  float voiceCdTime = 0;
  float voiceCdAddTime = 0;

  void OnCreate() override;
  // The common init, then the player's hero (tag "Player") takes the screen
  // control (controller type 1), any other hero none (0).
  void OnInit() override;
  void OnStart() override;
  void OnStop() override;
  void OnUpdate(float delta) override;
  void OnExit() override;
  // The object destroyed: the unit's release, and the hero's handlers leave
  // the bus.
  void OnDestroy() override;

  void AddStepBackCheck();
  void RemoveStepBackCheck();
  void OnStepBackCheck();

  static float GetVoiceCdTime();

 private:
  void RegisterMsgHandler();
  void UnRegisterMsgHandler();
  void OnCelebrity(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnAddStepBackCheck(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnRoundEnd(const std::shared_ptr<Message::MobaMessage>& msg);
  Message::MobaMessageFunc celebrity_, addStepBack_, roundEnd_;
  bool listening_ = false;
};

class Monster : public MovingEntity {
 public:
  void OnCreate() override;
  void OnInit() override;
  void DoScale(float scale);
  void SetOrigin(bool fromNeutralMonster, const std::optional<std::string>& id);
  bool FromNeutralMonster() const { return _fromNeutralMonster; }
  const std::string& creepId() const { return _creepId; }

 private:
  bool _fromNeutralMonster = false;
  std::string _creepId;
};

}  // namespace OmbrelClient::Character
