#pragma once
// BattleFontType: the kinds of floating combat text, as the unit model sends
// them in "battleFontType" of Entity_JumpFont.
#include <cstdint>

namespace OmbrelClient::Framework {

enum class BattleFontType : int32_t {
  AttackBL = 0,
  AttackLM = 1,
  BaoJi = 2,
  ZhiLiao = 3,
  Miss = 4,
  MianYi = 5,
  GeDang = 6,
  XiShou = 7,
  BaoJiLM = 8,
  BaoJiBL = 9,
};

}  // namespace OmbrelClient::Framework
