#pragma once
// CGameManager: how Lua starts, steers, queries and ends the running battle,
// each operation a forward to the battle's game manager, spawner or damage
// statistics. Without a game manager in the scene the flags read false and
// the setters and the immediate exit do nothing; without a spawner AddHalo
// keeps nothing and the wave reads 0; without the statistics the logs read as
// none. Static, main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class GameObject;
}

namespace OmbrelScript {

class CGameManager {
 public:
  // The game state's number in decimal ("0" to "10").
  static std::string GetGameState();
  static void StartGame();
  static bool isPausing();
  static bool isGameOver();
  static bool isGameStop();
  static bool isGameExit();
  static bool isGameNone();
  static bool isPlaying();
  static bool IsInBattle();
  static bool isGameAuto();
  static void SetGameAuto(bool yn);
  static void SetGameSpeed(int32_t m_speed);
  static int32_t GetGameSpeed();
  static void GameExit_Immediately();
  static void AddHalo(const engine::Ref<engine::GameObject>& indicator);
  static int32_t GetCurrentWave();
  // The damage and cast logs as JSON text, emptied by the read.
  static std::optional<std::string> GetDamage();
  static std::optional<std::string> GetSkill();
};

}  // namespace OmbrelScript
