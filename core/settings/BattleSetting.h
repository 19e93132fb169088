#pragma once
// The battle settings of GlobalSettings; Init reads most of them from Lua
// variables.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace OmbrelClient::Framework {

class BattleSetting {
 public:
  static constexpr int SeatCount = 11;

  float waitBeforeFadeOut = 0.1f;      // not read from Lua
  float fadeOutDuration = 0.1f;        // not read from Lua
  float offsetToHeroHeadBlood = 2.0f;  // "BattleSetting.offsetToHeroHeadBlood"
  float CAmFOLLOW_DOUBLE_SPD = 6.0f;   // "BattleSetting.CAmFOLLOW_DOUBLE_SPD"
  float maxScale = 1.5f;               // "BattleSetting.maxScale"
  float minScale = 0.5f;               // "BattleSetting.minScale"
  float doubleDis = 1.5f;              // "BattleSetting.doubleDis"
  engine::Vector3 movement{0, 0, 0};   // "BattleSetting.movement"
  int32_t warningPlayerTime = 30;      // "BattleSetting.warningPlayerTime", cut toward zero
  float playerWarningAddition = 3.0f;  // "BattleSetting.playerWarningAddition"
  float tankHeroBoostDistance = 5.0f;  // "BattleSetting.tankHeroBoostDistance"
  // Formation seat offsets around a target, seat 1 first:
  // "SeatSetting.Seat1" to "SeatSetting.Seat11".
  std::vector<engine::Vector3> seatsConfig = DefaultSeats();

  // Reads the Lua variables above in their listed order (numbers: a missing
  // one gives 0; vectors must be vectors). A value that does not convert
  // throws engine::InvalidCastException or engine::FormatException naming
  // the variable; the fields read before it keep their new values.
  void Init();

  static std::vector<engine::Vector3> DefaultSeats();
};

}  // namespace OmbrelClient::Framework
