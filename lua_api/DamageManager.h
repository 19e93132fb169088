#pragma once
// DamageManager: the battle's damage statistics, one per client (Singleton).
// Between StartGame and EndGame, which the game state machine calls at the
// start and end of every battle, it keeps the parameters of the battle's
// damage messages (Battle_AddDamage) and skill messages (Battle_AddSkill) in
// order of delivery. Main thread only; nothing fails.
//
// A least form: the two logs and their subscriptions. The statistics that
// read the logs (the Lua-facing queries of the damage dealt and the skills
// cast) are still missing.
#include <memory>
#include <vector>

#include "core/context/Singleton.h"
#include "engine/base/Variant.h"

namespace OmbrelClient::Message {
class MobaMessage;
}

namespace OmbrelClient::Framework {

class DamageManager : public Singleton<DamageManager> {
 public:
  void SingletonCreate() override {}
  void SingletonDestroy() override {}

  // Clears both logs and subscribes to the damage and skill messages.
  void StartGame();
  // Unsubscribes and clears both logs.
  void EndGame();

  void OnAddDamage(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnAddSkill(const std::shared_ptr<Message::MobaMessage>& msg);

  std::vector<engine::Variant> damageLog;
  std::vector<engine::Variant> skillLog;
};

}  // namespace OmbrelClient::Framework
