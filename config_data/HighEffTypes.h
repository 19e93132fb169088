/*
 * Names the integers that effect rows carry, so that code such as the parameter layout choice in
 * HighEffectData can switch on a kind instead of a bare number.
 */
#pragma once
// The enumerations of high-effect rows: the kind ("higheff_type", first
// value) and the moment the effect starts ("higheff_trigger").
#include <cstdint>

namespace OmbrelClient::Core::Model {

// The numbers are matched against config text, so renumbering an entry changes what existing rows
// mean. A new kind that takes values also needs a case in LayoutOf, since a kind without one is
// given no parameters.
enum class HighEffType : int32_t {
  Normal = 0, JiFei = 1, WeiYi = 2, YunXuan = 3, WuDi = 4, MoFaMianYi = 5, DingShen = 6, ChengMo = 7,
  BaoZha = 8, GuangHuang = 9, AddBuff = 10, FenLie = 11, JianShe = 12, ClearAllBuff = 13, ClearHalfBuff = 14,
  BornUnit = 15, MoFaHuDun = 16, ShengMingHuDun = 17, Repel = 18, Petrifaction = 19, Tow = 20, ShakeCamera = 21,
  ReBirth = 22, Occoecatio = 23, AttackExtraDamage = 24, Frozen = 25, Charm = 26, AttachHighEff = 27, Taunt = 28,
  ClearAllDebuff = 29, Growth = 30, AttackForTargetBuff = 31, Morph = 32, Chaos = 33, Jump = 34,
  PerformReplace = 35, PropertyReplace = 36, HookBack = 37, AttackEffctReplace = 38, PlayEffectPerform = 39,
  Invisible = 40, ScreenEffect = 41, HuiGuangFanZhao = 42, BackHome = 43, HomeRestore = 44, StateEffect = 45,
  Funeral = 46, Fear = 47, DoSkillEffAgain = 48, SpawnerMonster = 49, Switch = 50, ResidentProp = 51,
  Flyingkick = 52, AddDataBag = 53, Temptation = 54, ReplaceMaterial = 55, FengBaoZhiYan = 56, ConjureSkill = 57,
  Imprisonment = 58, RemoveHighEff = 59, BetweenSputter = 60, FangYu = 61, SelfMorph = 62, GeDang = 63,
  FanShang = 64, XiXue = 65, JingHua = 66, QuSan = 67, End = 68,
};

// HighEffectData keeps this value as a plain integer that starts at 0, so an effect whose row is
// missing reads as Forever.
enum class HighEffEventType : int32_t {
  Forever = 0, Normal = 1, Event_Hit = 2, Event_Attack = 3, Event_Skill = 4, Event_Skill_R = 5,
  Event_KillTarget = 6, Event_GuangHuan = 7, Event_AttackHitOther = 8, Event_UnitDeath = 9, Event_UnderGroud = 10,
  Event_PreSkill = 11, Event_Born = 12, Event_PreAttack = 13, Event_TriggerEnter = 14, Event_UnitStop = 15,
  Event_SkillHitOther = 16, Event_BeAttackHit = 17, Event_BeSkillHit = 18, Event_QWESkillHitOther = 19,
};

}  // namespace OmbrelClient::Core::Model
