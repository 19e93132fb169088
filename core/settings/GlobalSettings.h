#pragma once
// The scene component that holds the game, camera and battle settings. The
// game and battle settings are read from Lua variables once Lua is ready
// (InitSettings); the camera settings keep the component's own values. Until
// InitSettings runs every reader sees the defaults. Other code also hosts
// step routines that must outlive a scene's objects on this component.
#include <cstdint>
#include <vector>

#include "core/settings/BattleSetting.h"
#include "core/settings/CameraSetting.h"
#include "core/settings/GameSetting.h"
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace OmbrelClient::Utils {
class LoggerTags;
}

namespace OmbrelClient::Framework {

class GlobalSettings : public engine::Behaviour {
 public:
  // Qualified: the fields carry their types' names.
  OmbrelClient::Framework::GameSetting GameSetting;
  OmbrelClient::Framework::CameraSetting CameraSetting;
  OmbrelClient::Framework::BattleSetting BattleSetting;
  // Optional tag list applied to the logger when the component wakes.
  engine::Ref<OmbrelClient::Utils::LoggerTags> LogTags;

  // The component that woke last (reads as null once it is destroyed).
  static engine::Ref<GlobalSettings>& Instance();

  void Awake() override;

  // GameSetting.Init, BattleSetting.Init, then the device quality level. A
  // Lua value that does not convert stops it there with an error in the
  // engine log; the values read before stay.
  void InitSettings();

  // False while there is no instance.
  static bool isSetApplicationRate();
  static bool isEnableCameraClip();
  static bool useShadow();

  // The instance's records; without an instance they throw
  // engine::NullReferenceException.
  static float level1Speed();
  static float level2Speed();
  static float level3Speed();
  static float slowSpeed();
  static float bossDeathWaitTime();
  static float waitBeforeFadeOut();
  static float fadeOutDuration();
  static float OffsetToHeroHeadBlood();
  static float CAmFOLLOW_DOUBLE_SPD();
  static float maxScale();
  static float minScale();
  static float doubleDis();
  static engine::Vector3 movement();
  static int32_t warningPlayerTime();
  static float playerWarningAddition();
  static float tankHeroBoostDistance();
  static const std::vector<engine::Vector3>& seatsConfig();

 private:
  static GlobalSettings& Required();
};

}  // namespace OmbrelClient::Framework
