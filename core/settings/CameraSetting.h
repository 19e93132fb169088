#pragma once
// The camera settings of GlobalSettings: battle-speed time scales and the
// boss-death wait. Never read from Lua; the component's stored data may
// replace the defaults.
namespace OmbrelClient::Framework {

class CameraSetting {
 public:
  float slowSpeed = 0.5f;          // time scale of BattleSpeedLevel::LevelSlow
  float level1Speed = 1.0f;        // Level1
  float level2Speed = 1.2f;        // Level2
  float level3Speed = 1.3f;        // Level3
  float bossDeathWaitTime = 2.0f;  // seconds; no native reader
};

}  // namespace OmbrelClient::Framework
