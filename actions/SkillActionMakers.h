#pragma once
// The maker of the skill-phase actions, whose classes belong to the skills:
// declared here for the action factory, defined in skills/
// (SkillActionRegistration.cpp). The factory's skill-phase creators run their
// checks and then Make, which makes the kind's action, fills it from the
// inputs and plays it. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>

#include "config_data/SkillDataKey.h"
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "units/EntityList.h"

namespace OmbrelClient::Character {

class BaseAction;
class Entity;

enum class SkillActionKind : int32_t {
  ReadySkill,
  StartSkill,
  StartSkillCrit,
  StartPassiveSkill,
  StopSkill,
  EndSkill,
  HitSkill,
  SimpleSkill,
  SimpleReadySkill,
  AnShaReadySkill,
  FaLiSheQu,
  MultiSkill,
  ShanShuo,
  TuXi,
  JianRengFengBao,
  RenWu,
  JinDianLianJie,
  SiLingMaiChong,
  HuoYanBaoHong,
  SiWangLiHuan,
  MorphSpecial,
  Count
};

// The inputs of a skill-phase creator; the kinds use what their creator takes.
struct SkillActionInputs {
  SkillDataKey skillKey{""};
  engine::Ref<Entity> unit;
  EntityListRef targets;
  std::optional<engine::Vector3> point;
  bool isC2P = true;
};

class SkillActionMakers {
 public:
  // The kind's maker run on the inputs: the playing action, or none.
  static std::shared_ptr<BaseAction> Make(SkillActionKind kind, const SkillActionInputs& inputs);
};

}  // namespace OmbrelClient::Character
