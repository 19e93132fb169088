#pragma once
// SkillUnit: the unit kind of skill objects and buff items on the field. It
// carries a reduced set of components (data, collider, data changes,
// effects, item skills, buffs, high effects, movement; no attack controller,
// AI or timers, so cast requests do nothing), stands on the layer
// "SkillUnit", lives for its row's "exist_time" (0: until removed by other
// means) and does not die from damage while noDeath is set. A buff item
// ("item_type" not Normal) is hidden from the player unless its object's
// name holds the player hero's team name. Whoever creates a skill unit gives
// its data component the row (SetData) before initialising it. Main thread.
#include <cstdint>
#include <memory>

#include "units/DataManager.h"
#include "units/Entity.h"

namespace engine {
class Collider;
}
namespace OmbrelClient::Core::Model {
class SkillUnitData;
}

namespace OmbrelClient::Character {

enum class SkillUnitType : int32_t { Normal = 1, BuffHp = 2, BuffMp = 3, Buff = 4 };

class SkillUnitDataManager : public DataManager {
 public:
  std::shared_ptr<Core::Model::SkillUnitData> data;

  void OnInit() override { InitPropertyFunctions(); }
  void OnStart() override {}
  void OnUpdate(float) override {}
  void OnStop() override {}
  void OnExit() override {}
};

class SkillUnit : public Entity {
 public:
  std::shared_ptr<SkillUnitDataManager> unit_data;
  float existTime = 0;
  int32_t itemType = static_cast<int32_t>(SkillUnitType::Normal);
  float curTime = 0;
  bool noDeath = true;

  // The row of the data component (made by the creation step).
  void SetData(std::shared_ptr<Core::Model::SkillUnitData> row);

  void OnCreate() override;
  void OnInit() override;
  void OnStart() override;
  void OnStop() override;
  void OnUpdate(float delta) override;
  void OnEnd() override;
  void OnExit() override;
  float radius() override { return 0; }
  void RemoveSelf(float delay) override;
  void TryDeath(const engine::Ref<Entity>& attacker) override;
  void EnableAllRenders(bool on);
  void OnTriggerEnter(const engine::Ref<engine::Collider>&) {}
  void OnTriggerExit(const engine::Ref<engine::Collider>&) {}
};

}  // namespace OmbrelClient::Character
