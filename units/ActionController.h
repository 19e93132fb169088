#pragma once
// ActionController: the unit component that turns the player's defend and
// taunt control messages into casts of the common skills "common_fangyu"
// and "common_chaofeng". It listens on the entity bus from its init to its
// exit; a message counts only when it names the component's own unit and the
// battle registry holds that unit with a defend skill whose cooldown is over
// (the taunt waits on the defend skill's cooldown too). Defend interrupts the
// current action by force before it casts; taunt does not. Handlers hold the
// component weakly, so a gone unit or component is never called. Main thread
// only; ignored messages are not reported.
#include <memory>

#include "core/bus/MobaMessage.h"
#include "units/UnitComponent.h"

namespace OmbrelClient::Character {

class ActionController : public UnitComponent {
 public:
  static inline const char* const kDefendSkill = "common_fangyu";
  static inline const char* const kTauntSkill = "common_chaofeng";

  ActionController();
  explicit ActionController(const engine::Ref<Entity>& self);

  void OnInit() override;
  void OnExit() override;

  void OnControlDefense(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnControlTaunt(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnSkillPreStart(const std::shared_ptr<Message::MobaMessage>&) {}

 private:
  // The registry's unit for a message to this component's unit whose defend
  // skill is ready; none otherwise.
  engine::Ref<Entity> ReadyUnit(const Message::MobaMessage& msg);
  void Listen(bool on);

  Message::MobaMessageFunc defense_, taunt_, preStart_;
  bool listening_ = false;
};

}  // namespace OmbrelClient::Character
