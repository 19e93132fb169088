#pragma once
// The enumerations that skill rows store as integers (values as in the rows).
// Records keep the plain integer; these name the values the code compares.
#include <cstdint>

namespace OmbrelClient::Core::Model {

enum class SkillType : int32_t { None = 0, Attck = 1, Skill = 2 };

enum class SkillTrigger : int32_t { None = 0, Instant = 1, Drag = 2, Passive = 3, Focus = 4 };

enum class SkillLogicType : int32_t {
  None = 0,
  Attck = 1,
  Skill = 2,
  TuXi = 3,
  SWCR = 4,
  RenWu = 5,
  SiLingMaiChong = 6,
  ShanShuo = 9,
  FaLiSheQu = 10,
  JianRengFengBao = 11,
  JinDianLianJie = 12,
  HuoYanBaoHong = 13,
  AnSha = 14,
  SiWangLianHua = 15,
  MorphSpecial = 16,
};

enum class SkillTargetCamp : int32_t {
  None = 0,
  Self = 1,
  Enemy = 2,
  Partener = 3,
  All = 4,
  AllWhitOutSelf = 5,
  AttackYouTarget = 6,
  SkillHitTarget = 7,
  AttackTarget = 8,
  ParentObj = 9,
  SkillHitYouTarget = 10,
};

enum class EffectiveRangeType : int32_t {
  None = 0,
  JuXing = 1,
  YuanXing = 2,
  ShanXing = 3,
  Single = 4,
  AllMap = 5,
  SelfCollider = 6,
  LowestHp = 7,
};

enum class HitTriggerType : int32_t { None = 0, Selected = 1, Collider = 2 };

enum class SkillInterruptType : int32_t { None = 0, Initiative = 1, Passive = 2, Force = 3 };

// The cast phases that name a skill's high-effect and buff lists.
enum class SkillPhrase : int32_t { None = 0, Start = 1, Hit = 3, End = 4, Init = 5 };

}  // namespace OmbrelClient::Core::Model
