/*
 * Generates the entity constants and their name table from a single macro list, so adding one X
 * line extends both. The class needs no instance, since its members are static.
 * EntityMessageManager passes such a number on unchanged as the message code.
 */
#pragma once
// Numbers of the entity domain of the numbered bus (31001 to 32000). Lua scripts
// hold the same numbers, so the values are fixed; gaps are unused numbers.
#include "core/bus/MessageTypeEntry.h"

// A new entry goes where its number keeps the order, because the table is built in list order:
// 31020, for example, belongs between Entity_Celebrity (31019) and Entity_AddStepBackCheck
// (31021). The other unused numbers are 31003 to 31005 and 31072 to 31999. Names are turned into
// text by #name, so renaming an entry changes its table text as well as its constant.
#define OMBREL_ENTITY_MESSAGE_TYPE_ENTRIES(X) \
  X(Entity_Null, 31001) \
  X(Entity_Host_Changed, 31002) \
  X(Entity_Spawn, 31006) \
  X(Entity_Despawn, 31007) \
  X(Entity_PreWound, 31008) \
  X(Entity_Wound, 31009) \
  X(Entity_Death, 31010) \
  X(Entity_Destroy, 31011) \
  X(Entity_PreHitTarget, 31012) \
  X(Entity_HitTarget, 31013) \
  X(Entity_KillTarget, 31014) \
  X(Entity_Rebirth, 31015) \
  X(Entity_Move_Start, 31016) \
  X(Entity_Move_End, 31017) \
  X(Entity_GeDang, 31018) \
  X(Entity_Celebrity, 31019) \
  X(Entity_AddStepBackCheck, 31021) \
  X(Entity_RebirthAgain, 31022) \
  X(Entity_UnderGroud, 31023) \
  X(Entity_PrognosisDeath, 31024) \
  X(Entity_Change, 31025) \
  X(Entity_TriggerEnter, 31026) \
  X(Entity_HeroDeathTimer, 31027) \
  X(Entity_DefendTower, 31028) \
  X(Entity_HeroAvoidence, 31029) \
  X(Entity_Skill_PreStart, 31030) \
  X(Entity_Skill_Start, 31031) \
  X(Entity_Skill_End, 31032) \
  X(Entity_Skill_Interrupted, 31033) \
  X(Entity_Skill_Costed, 31034) \
  X(Entity_Skill_ShowGuideBar, 31035) \
  X(Entity_Skill_CastBerforeEnd, 31036) \
  X(Entity_Skill_R, 31037) \
  X(Entity_Skill_Failed, 31038) \
  X(Entity_Skill_NoTarget, 31039) \
  X(Entity_Skill_HitTarget, 31040) \
  X(Entity_Skill_HitByOther, 31041) \
  X(Entity_Skill_LockAll, 31042) \
  X(Entity_Skill_UnLockSingle, 31043) \
  X(Entity_Skill_LockSingle, 31044) \
  X(Entity_Attack_PreStart, 31045) \
  X(Entity_Attack_Start, 31046) \
  X(Entity_Attack_End, 31047) \
  X(Entity_Attack_Interrupted, 31048) \
  X(Entity_Attack_Failed, 31049) \
  X(Entity_Attack_HitTarget, 31050) \
  X(Entity_Attack_HitByOther, 31051) \
  X(Entity_AddBuff, 31052) \
  X(Entity_RemoveBuff, 31053) \
  X(Entity_Control_Interrupt_Skill, 31054) \
  X(Entity_Control_End_Skill, 31055) \
  X(Entity_Control_Move_Start, 31056) \
  X(Entity_Control_Move_Stop, 31057) \
  X(Entity_Control_Follow_Start, 31058) \
  X(Entity_Control_Follow_End, 31059) \
  X(Entity_Control_Defense, 31060) \
  X(Entity_Control_Taunt, 31061) \
  X(Entity_AI_Start, 31062) \
  X(Entity_AI_Stop, 31063) \
  X(Entity_AI_Pause, 31064) \
  X(Entity_AI_Resume, 31065) \
  X(Entity_CombatStart, 31066) \
  X(Entity_CombatEnd, 31067) \
  X(Entity_Combating, 31068) \
  X(Entity_JumpFont, 31069) \
  X(Entity_Skill_JieShao, 31070) \
  X(Entity_Combat_StepBackStart, 31071) \
  X(Entity_Max, 32000)

namespace OmbrelClient::Message {

class EntityMessageType {
 public:
  // The range starts right after the battle range's 31000, so no number falls in both. The two
  // bounds equal Entity_Null and Entity_Max.
  static constexpr int32_t msg_start = 31001;
  static constexpr int32_t msg_end = 32000;
// Turns each pair into a member: X(Entity_Spawn, 31006) yields Entity_Spawn = 31006. Being
// constexpr, the members can serve as case labels.
#define OMBREL_MESSAGE_CONSTANT(name, value) static constexpr int32_t name = value;
  OMBREL_ENTITY_MESSAGE_TYPE_ENTRIES(OMBREL_MESSAGE_CONSTANT)
#undef OMBREL_MESSAGE_CONSTANT

  // Every entry in ascending order, with its name.
#define OMBREL_MESSAGE_ENTRY(name, value) MessageTypeEntry{#name, value},
  static constexpr MessageTypeEntry entries[] = {OMBREL_ENTITY_MESSAGE_TYPE_ENTRIES(OMBREL_MESSAGE_ENTRY)};
#undef OMBREL_MESSAGE_ENTRY
};

}  // namespace OmbrelClient::Message

#undef OMBREL_ENTITY_MESSAGE_TYPE_ENTRIES
