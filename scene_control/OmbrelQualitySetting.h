#pragma once
// Chooses the engine's quality level and the screen resolution once Lua is
// ready: the player's remembered choice (preference "OmbrelQualityLevel"), or
// on the first run the device model's row of the table "SysDeviceVo". Lua may
// change the level later through InitLevel. A change of resolution is
// announced with Reset_Resolution on the UI bus.
#include <cstdint>

class OmbrelQualitySetting {
 public:
  static constexpr const char* PrefKey = "OmbrelQualityLevel";

  // Applies the remembered level; without one the device row's
  // "qualityLevel" minus 1, or 2 (P1080) when the device has no row. A
  // negative level applies nothing.
  static void Init();
  // Sets the quality level; Fast and Hd set 960 x 540 and 1136 x 640 full
  // screen, P1080 keeps the resolution; these three send Reset_Resolution.
  // Every level is stored in the preference and the preferences are saved.
  static void InitLevel(int32_t mobaQualityLevel);
};
