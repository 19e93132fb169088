#pragma once
// PerformData: the typed form of one "SysSkillPerformVo" row (one presented
// step of a skill, buff or high effect: the caster's animation, a particle
// effect, a missile or bomb, the body handling). Built by PerformDataMgr on
// the first request of its id and shared. Main thread. A missing row is
// logged ("Error performID=" + id) and leaves the defaults (endPerformId
// none); a row text that cannot be read, an "extra_param" option without a
// value, or a Bullet, Sputtering or MissileBomb kind without its first value
// raises ConfigException.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config_data/ConfigRow.h"
#include "config_data/PerformTypes.h"

namespace OmbrelClient::Core::Model {

class PerformData {
 public:
  explicit PerformData(std::string performid);

  std::string performId;
  std::string effect_id;
  float action_delay = 0;
  float action_time = 0;
  std::string action_id;
  int32_t action_type = 0;  // AnimationType
  int32_t action_index = 0;
  IntList action_indexs;
  float effect_time = 0;
  int32_t effect_anchor = 0;
  float effect_speed = 0;
  int32_t effect_type = 0;  // PerformType
  float effectParam1 = 0, effectParam2 = 0, effectParam3 = 0;
  FloatList effect_pos_offset;
  FloatList effect_rotation_offset;
  int32_t effect_pos_type = 0;  // EffectPosType
  float effect_delay = 0;
  bool body_dispear = false;
  bool body_dissolve = false;
  bool body_destroy = false;
  bool isBeInterruptThenDestroy = true;
  bool isDeadThenDestroy = true;
  bool isUseCasterRot = true;
  bool isUsePool = true;
  bool useCollider = false;
  bool isCloneDmage = false;
  float particleClose_time = 0;
  bool isEndAction = true;
  bool isLoopSound = false;
  bool isDamageColliderFollow = true;
  float offset_x = 0, offset_y = 0, offset_z = 0;
  float offset_rx = 0, offset_ry = 0, offset_rz = 0;
  std::optional<std::string> endPerformId;  // "[]": none
  int32_t colliderRangeType = 0;
  float colliderParam1 = 0;
  float colliderParam2 = 0;

  // "attack" ComboAttack, "skill" Conjure, "stun" HitStun, "def" Defense; 0 otherwise.
  static int32_t GetActionType(const std::optional<std::string>& action);
  // Fills the kind parameters from the "effect_type" values (the kind first).
  void GetPerformParam(const std::vector<std::string>& types);

 private:
  void Parse(const ConfigRow& row);
};

}  // namespace OmbrelClient::Core::Model
