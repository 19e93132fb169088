#pragma once
// HighEffVo: one high effect held by a unit's high-effect manager: its id,
// its shared record (looked up at the level of its first add), the caster
// and skill point of its last add. Made by Create, which logs and gives none
// for an invalid id or a missing record. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"

namespace OmbrelClient::Core::Model {
class HighEffectData;
}

namespace OmbrelClient::Character {

class Entity;

class HighEffVo {
 public:
  std::string higheff_id;
  std::shared_ptr<Core::Model::HighEffectData> data;
  int32_t target_type = 1;
  engine::Ref<Entity> casterUnit;  // may be none
  std::optional<engine::Vector3> skillPosition;
  bool isPassiveAdd = false;  // true: the start skips cooldown, probability and delay

  // The record's "probability" formula for the caster at the record's level,
  // computed at every read.
  float probability() const;

  static std::shared_ptr<HighEffVo> Create(const std::string& higheff_id, int32_t skill_level,
                                           const engine::Ref<Entity>& casterUnit,
                                           const std::optional<engine::Vector3>& skillPosition, bool isPassiveAdd,
                                           int32_t target_type);
};

}  // namespace OmbrelClient::Character
