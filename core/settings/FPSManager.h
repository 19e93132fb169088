#pragma once
// Sets the engine's target frame rate when the settings allow it, and turns
// the chosen battle speed level into the engine's time scale. The chosen
// speed is applied again whenever a battle starts, resumes, ends, exits or
// restarts; a pause sets the time scale to 0. The start-up manager creates
// the singleton once and destroys it at quit; every battle's start routine
// creates it again (the level back to Level1) and its tear-down destroys it,
// each pair adding and removing one subscription. Lua changes the level.
#include <cstdint>
#include <memory>

#include "core/context/Singleton.h"
#include "core/settings/BattleSpeedLevel.h"

namespace OmbrelClient::Message {
class MobaMessage;
}

namespace OmbrelClient::Framework {

class FPSManager : public Singleton<FPSManager> {
 public:
  // Level1 when the process starts and at every SingletonCreate.
  static BattleSpeedLevel& mCurrentSpeedLevel();

  // Level1, and subscribes the six battle messages on the battle facade.
  void SingletonCreate() override;
  // Unsubscribes them.
  void SingletonDestroy() override;

  // Sets the engine's target frame rate (with an Info line) when
  // GlobalSettings allows it and the rate differs from the current one.
  static void SetTargetFPS(int32_t targetfps);
  // LevelSlow, Level2 and Level3 give their speeds; Level1 and any other
  // value give level1Speed. Needs a GlobalSettings instance.
  static float GetTimeScaleValue(BattleSpeedLevel level);
  static int32_t GetTimeScale() { return static_cast<int32_t>(mCurrentSpeedLevel()); }
  // A level from 0 to 3 sets the time scale to its speed and becomes the
  // chosen level; any other value changes nothing.
  static void SetTimeScale(BattleSpeedLevel level);
  static void SetTimeScaleByIndex(int32_t index) { SetTimeScale(static_cast<BattleSpeedLevel>(index)); }

  // Battle_GameStart, _GameResume, _GameOver, _GameExit, _GameRestart.
  void OnApplySpeed(const std::shared_ptr<OmbrelClient::Message::MobaMessage>& msg);
  // Battle_GamePause.
  void OnGamePause(const std::shared_ptr<OmbrelClient::Message::MobaMessage>& msg);
};

}  // namespace OmbrelClient::Framework
