#pragma once
// The game settings of GlobalSettings; Init reads them from Lua variables.
namespace OmbrelClient::Framework {

class GameSetting {
 public:
  float sceneGroundHeight = 0.1f;   // ground height of battle camera, touch control, AI and boss marker
  bool setApplicationRate = false;  // the client may set the target frame rate
  bool enableCameraClip = true;     // the battle camera's clipping parameters
  bool isShowShadow = false;        // shadows of spawned units and the battle light

  // Reads "GameSetting.sceneGroundHeight" (a number; missing gives 0), then
  // the bools "GameSetting.setApplicationRate", "GameSetting.enableCameraClip"
  // and "GameSetting.isShowShadow". A value that does not convert throws
  // engine::InvalidCastException or engine::FormatException naming the
  // variable; the fields read before it keep their new values.
  void Init();
};

}  // namespace OmbrelClient::Framework
