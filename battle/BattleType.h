#pragma once
// BattleType: the kinds of battle; the "battle_type" numbers of the
// configuration table "SysBattleConfigVo" are these values.
#include <cstdint>
#include <string>

namespace OmbrelClient::Battle {

enum class BattleType : int32_t {
  None = 0,
  PUTONG = 1,
  KUNNAN = 2,
  LIANYU = 3,
  JJC = 4,
  DFDJ = 5,
  DYT = 6,
  Guide = 7,
  TONG_TIAN_LU = 8,
  SHENMI = 9,
  GANG = 10,
  XZ = 11,
  GoldDaily = 12,
  ExDaily = 13,
  AdvDaily = 14,
  JLDaily = 15,
  SkillDaily = 16,
  PelkExp = 17,
  PelkJL = 18,
  DREAMLAND = 19,
  FULLSERVICEBOSS = 20,
  NightMare = 21,
  BeheadDemon = 22,
  NIGHTEXPLOR = 23,
  TOUR = 24,
  DailyCopy = 25,
};

// The member's name; the number as decimal text for a value that names none.
std::string BattleTypeName(BattleType type);

}  // namespace OmbrelClient::Battle
