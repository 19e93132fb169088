#pragma once
// DamageManager: the battle's damage statistics, a component that the game
// manager's template places on its object (Instance is the one that woke
// last). Between StartGame and EndGame, which the game state machine calls at
// the start and end of every battle, it logs every hit-point change
// (Battle_AddDamage with a DataInfo) and every cast (Battle_AddSkill with a
// SkillInfo) as the bus delivers them, and hands each log to Lua as JSON text
// when asked; reading a log empties it. A second StartGame without an EndGame
// keeps the one subscription, so no record is logged twice. Records of the
// wrong type, null and rejected records are dropped silently. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

class DataInfo;
class SkillInfo;

namespace OmbrelClient::Message {
class MobaMessage;
}

namespace OmbrelClient::Framework {

class DamageManager : public engine::Behaviour {
 public:
  static engine::Ref<DamageManager>& mInstance();
  static engine::Ref<DamageManager> Instance() { return mInstance(); }

  void Awake() override;

  // Empties both logs, then listens for damage and cast records.
  void StartGame();
  // Stops listening, then empties both logs (what Lua has not read is lost).
  void EndGame();

  // Logs a hit-point change whose caster and target hero ids are not negative.
  void AddDamage(const std::shared_ptr<DataInfo>& dataInfo);
  // Appends the cast time under "skill id:caster unique id".
  void AddSkill(const std::shared_ptr<SkillInfo>& dataInfo);
  // The damage log as a JSON array ("[]" when empty), then empties it.
  std::string GetDamage();
  // The skill log as a JSON object ("{}" when empty), then empties it.
  std::string GetSkill();
  void ClearDamage() { _cachedDamage.clear(); }
  void ClearSkill() { _cachedSkill = nlohmann::ordered_json::object(); }

  bool IsCollecting() const { return subscribed; }

 private:
  void OnAddDamage(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnAddSkill(const std::shared_ptr<Message::MobaMessage>& msg);

  std::vector<nlohmann::ordered_json> _cachedDamage;
  nlohmann::ordered_json _cachedSkill = nlohmann::ordered_json::object();
  bool subscribed = false;
};

}  // namespace OmbrelClient::Framework
