#pragma once
// The named slots of a unit's 100 counted states (Entity::states); the value
// is the slot index. Slots 0 and 36 to 99 exist without a name.
#include <cstdint>

namespace OmbrelClient::Character {

enum class StateType : int32_t {
  YunXuan = 1,       // stunned
  ChengMo = 2,       // silenced
  MeiHuo = 3,        // charmed
  BoZang = 4,        // funeral effect
  ZhiMang = 5,       // blinded
  ChaoFeng = 6,      // taunted
  KongJu = 7,        // feared
  JiFei = 8,         // knocked up
  WeiYi = 9,         // displaced
  DingShen = 10,     // rooted
  GuangHuan = 11,    // aura
  ShiHua = 12,       // petrified
  JiTui = 13,        // knocked back
  QianYin = 14,      // towed
  FuHuo = 15,        // rebirth
  BingDong = 16,     // frozen
  ZhangDa = 17,      // enlarged
  HunLuan = 18,      // chaos
  BianShen = 19,     // morphed
  Sleeping = 20,
  Temptation = 21,
  WuDi = 22,         // invincible
  MoFaMianYi = 23,   // magic immune
  MoFaHuDun = 24,    // magic shield
  ShengMingHuDun = 25,  // life shield
  HuiGuangFanZhao = 26, // last stand
  Invisible = 27,
  Imprisonment = 28,
  FangYu = 29,       // defending
  SelfMorph = 30,
  GeDang = 31,       // blocking
  FanShang = 32,     // reflecting damage
  XiXue = 33,        // life steal
  JingHua = 34,      // purify
  QuSan = 35,        // dispel
};

constexpr int32_t kStateSlotCount = 100;

}  // namespace OmbrelClient::Character
