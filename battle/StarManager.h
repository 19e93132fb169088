#pragma once
// StarManager: the star count of a battle, a plain win-or-lose count (the
// battle rules compute the rating they hand to Lua themselves). The battle's
// start routine runs SingletonCreate and its tear-down SingletonDestroy.
// Main thread only.
#include <cstdint>

#include "core/context/Singleton.h"

namespace OmbrelClient::Battle {

class StarManager : public Singleton<StarManager> {
 public:
  // The stars of a won battle.
  int32_t DEFAULT_STAR_NUM = 3;
  // The last count handed out; 0 from the start of a battle.
  int32_t starNum = 0;

  void SingletonCreate() override { starNum = 0; }
  void SingletonDestroy() override { starNum = 0; }
  // DEFAULT_STAR_NUM for a win, 0 otherwise, kept in starNum and logged at Info.
  int32_t GetStartNum(bool isWin);
};

}  // namespace OmbrelClient::Battle
