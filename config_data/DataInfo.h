#pragma once
// DataInfo: the record of one applied damage or property change, built by
// the combat arithmetic and handed to the unit's change handlers and to Lua:
// the property, the value, the percent and reverse flags, the damage ids, the
// skill, the server time and both units' ids and live property arrays. The
// Create forms make it; the one from a damage id turns a property-change
// record into a value for a skill level. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text/NullableText.h"
#include "engine/base/Ref.h"

namespace OmbrelClient::Character {
class Entity;
}

class DataInfo {
 public:
  using Unit = engine::Ref<OmbrelClient::Character::Entity>;

  int32_t key = 0;  // property (AttrType)
  float value = 0;
  bool percent = false;
  bool reverse = false;   // the change undoes an earlier one
  std::string damage_id;  // one id, or several joined by ","
  std::string skill_id;
  int64_t time = 0;  // server time in seconds when made
  int32_t t_uid = 0;
  std::string t_nid;
  std::shared_ptr<std::vector<float>> t_attr;  // the target's own current property array
  int32_t c_uid = 0;
  std::string c_nid;
  std::shared_ptr<std::vector<float>> c_attr;

  // A record of the given change; the ids joined by "," ("" for none).
  static std::shared_ptr<DataInfo> Create(const std::string& skill_id,
                                          const std::optional<std::vector<std::string>>& damage_ids, int32_t prop,
                                          float propValue, const Unit& targetUnit, const Unit& casterUnit);
  static std::shared_ptr<DataInfo> Create(const std::string& skill_id, const std::string& damage_id, int32_t prop,
                                          float propValue, const Unit& targetUnit, const Unit& casterUnit);
  // The property change of a damage row at a skill level: type 4 gives value
  // + level x growth, type 5 the caster's attack x the formula number (0 for a
  // formula reference, which the caller evaluates). Null (logged) for an
  // absent id; another type is logged and gives the record with key and value 0.
  static std::shared_ptr<DataInfo> Create(OmbrelClient::Utils::NullableText damage_id, int32_t skillLevel,
                                          bool isReverse, const Unit& targetUnit, const Unit& casterUnit);

 private:
  void SetUnits(const Unit& targetUnit, const Unit& casterUnit);
  // SetUnits and UnitAttack (the caster's attack; 0 without one) read units
  // and are defined with them (units/UnitRecords.cpp).
  static int32_t UnitAttack(const Unit& casterUnit);
};
