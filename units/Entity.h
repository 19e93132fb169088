#pragma once
// Entity: the battle unit as the application core sees it: identity, kind
// tests by tag, and attribute reads through the unit's data component.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/MobaMono.h"
#include "units/AttrType.h"

namespace OmbrelClient::Character {

class Entity : public MobaMono {
 public:
  // Tag "Player" or "Hero"; tag "Monster"; tag "Boss".
  bool isHero() const;
  bool isMonster() const;
  bool isBoss() const;

  // Attribute reads through the unit's data component. That component is not
  // built yet, so for now every read gives 0 (or null); see Entity.cpp.
  float GetProperty(AttrType prop) const;
  float GetCachedData(AttrType prop) const;
  // The unit's own current property array indexed by AttrType, not a copy.
  std::shared_ptr<std::vector<float>> GetAllProperty() const;
  int32_t attack() const;

  int32_t unique_id = 0;   // the unit's id in the battle registry
  int32_t hero_id = 0;
  std::string npc_id;      // row key of the unit's hero or monster configuration
  int32_t skin = 0;
  std::string job;         // job name; empty when the unit has none
  int32_t jinjie = 0;      // advancement level
};

}  // namespace OmbrelClient::Character
