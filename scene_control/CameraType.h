#pragma once
// CameraType: the kind numbers of the scene's cameras as the Lua camera
// registry understands them (there is no kind 10).
#include <cstdint>

namespace OmbrelClient::Battle {

struct CameraType {
  static constexpr int32_t HOME = 1;
  static constexpr int32_t BATTLE = 2;
  static constexpr int32_t UI = 3;
  static constexpr int32_t UIEFFECT = 4;
  static constexpr int32_t CHAPTER = 5;
  static constexpr int32_t CHARACTER = 6;
  static constexpr int32_t JJC = 7;
  static constexpr int32_t BOSS = 8;
  static constexpr int32_t Create = 9;
  static constexpr int32_t NightExploration = 11;
};

}  // namespace OmbrelClient::Battle
