#pragma once
// LuaGameManager: the game-state notices and the auto-battle and speed
// settings kept by the Lua module "GameManager". Each call runs the Lua
// function to completion; without a Lua state or the function it does
// nothing and answers the default (false, speed 1). Main thread.
#include <cstdint>

namespace OmbrelClient::Framework {

class LuaGameManager {
 public:
  // The role's auto-battle switch; the Lua answer must be a boolean (else
  // ArgumentException), false without one.
  static bool GetAutoState(int32_t roleId);
  static void SetAutoState(int32_t roleId, bool state);
  static int32_t GetGameSpeed(int32_t roleId);
  static void SetGameSpeed(int32_t roleId, int32_t state);
  static void SetGameState(int32_t state);
  static void EndGame();
  static void doGameStart();
  static void doGamePreparing();
  static void doGamePlaying();
  static void doGamePausing();
  static void doGameResume();
  static void doGameStop();
  static void doGameOver();
  static void doGameRestart();
  static void doGameExit();
};

}  // namespace OmbrelClient::Framework
