#pragma once
// HighEffManager: the high effects of one unit. This is its least form: the
// one operation that skills and skill actions call, AddHighEffect_PreHandler,
// which keeps each high effect put on the unit (id, level, caster, skill
// point) in call order. Still missing (a later issue, with the status effects
// subsystem): the add-high-effect action and the trigger handling of the
// high effect's record, its conditions, probability and cooldown, removal,
// and the manager's unit-component hooks. A unit's manager is made on first
// use (Of). Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"

namespace OmbrelClient::Character {

class Entity;

class HighEffManager {
 public:
  struct Added {
    std::string higheff_id;
    int32_t skill_level = 0;
    engine::Ref<Entity> caster;
    std::optional<engine::Vector3> skillPosition;
  };

  explicit HighEffManager(const engine::Ref<Entity>& unit);

  // The unit's manager (Entity::highEffManager), made when it has none; null
  // for no unit.
  static std::shared_ptr<HighEffManager> Of(const engine::Ref<Entity>& unit);

  // Puts the high effect of that id and level on the manager's unit, with the
  // caster (may be none) and the optional skill point. An invalid id text is
  // ignored.
  void AddHighEffect_PreHandler(const std::string& higheff_id, int32_t skill_level, const engine::Ref<Entity>& caster,
                                const std::optional<engine::Vector3>& skillPosition = std::nullopt);

  // The high effects put on the unit, in order.
  const std::vector<Added>& added() const { return added_; }
  engine::Ref<Entity> unit() const;

 private:
  std::weak_ptr<Entity> unit_;
  std::vector<Added> added_;
};

}  // namespace OmbrelClient::Character
