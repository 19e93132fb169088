#pragma once
// The battle's game state as units read it: the current state and the
// class-wide tests. The battle's game states set it; until then it is
// Game_None. This holds the state only; the state machine that moves between
// states belongs to the battle flow. Main thread only.
#include <cstdint>

#include "core/context/Singleton.h"
#include "engine/base/Ref.h"

namespace engine {
class Transform;
}

namespace OmbrelClient::Battle {

enum class GameState : int32_t {
  Game_None = 0,
  Game_Start = 1,
  Game_Preparing = 2,
  Game_Playing = 3,
  Game_Pausing = 4,
  Game_Resume = 5,
  Game_Stop = 6,
  Game_Over = 7,
  Game_Exit = 8,
  Game_Restart = 9,
  Game_CutScene = 10,
};

class GameManager : public Singleton<GameManager> {
 public:
  void SingletonCreate() override {}
  void SingletonDestroy() override {
    mGameState = GameState::Game_None;
    mScreenTarget = nullptr;
  }

  static GameState GetGameState() { return Instance()->mGameState; }
  static void SetGameState(GameState s) { Instance()->mGameState = s; }
  static bool isPlaying(GameState s) {
    return s == GameState::Game_Playing || s == GameState::Game_Pausing || s == GameState::Game_Resume ||
           s == GameState::Game_CutScene;
  }
  static bool isGameStop(GameState s) { return s == GameState::Game_Preparing || s == GameState::Game_Stop; }
  static bool isGameOver(GameState s) { return s == GameState::Game_Over; }
  static bool isGameExit(GameState s) { return s == GameState::Game_Exit || s == GameState::Game_Restart; }
  static bool isPlaying() { return isPlaying(GetGameState()); }
  static bool isGameStop() { return isGameStop(GetGameState()); }
  static bool isGameOver() { return isGameOver(GetGameState()); }
  static bool isGameExit() { return isGameExit(GetGameState()); }

  // The battle's shared move-target node (the player's ordered points): a
  // scene object "ScreenTarget", made on first use and again once destroyed.
  static engine::Ref<engine::Transform> GetScreenTarget();

 private:
  GameState mGameState = GameState::Game_None;
  engine::Ref<engine::Transform> mScreenTarget;
};

}  // namespace OmbrelClient::Battle
