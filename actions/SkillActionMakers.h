#pragma once
// The makers of the skill-phase actions, whose classes belong to the skills
// (skills/ registers one maker per kind with its type registration, before
// any unit is made; read only after; any thread). The action factory's
// skill-phase creators run their checks and then the kind's maker, which
// makes the action, fills it from the inputs and plays it. A kind without a
// registered maker logs an error and makes nothing (the client's types were
// not registered), so the caller behaves as for a refusal.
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
  using Maker = std::shared_ptr<BaseAction> (*)(const SkillActionInputs& inputs);

  static void Register(SkillActionKind kind, Maker maker);
  // The kind's maker run on the inputs: the playing action, or none.
  static std::shared_ptr<BaseAction> Make(SkillActionKind kind, const SkillActionInputs& inputs);
};

}  // namespace OmbrelClient::Character
