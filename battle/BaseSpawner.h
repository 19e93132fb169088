#pragma once
// BaseSpawner: the spawner with a start, stop and end protocol, each step run
// once per spawner. Every frame the engine runs UpdateSpawn; disabling or
// destroying the object runs EndSpawn. The battle's game state machine adds
// the concrete spawner (GameSpawner, GuideSpawner) to its object, waits for
// PreLoad_Coroutine and calls StartSpawn. Main thread only; nothing fails.
#include "battle/Spawner.h"

namespace OmbrelClient::Battle {

class BaseSpawner : public Spawner {
 public:
  // The periodic victory check has been scheduled for this play phase.
  bool isCheckVictory = false;
  bool isStartSpawn = false;
  bool isStopSpawn = false;
  bool isEndSpawn = false;

  // Once: opens the Lua view "HurtView", sends Battle_Spawn_Start, runs
  // onStartSpawn, sets isStartSpawn.
  virtual void StartSpawn();
  virtual void onStartSpawn() = 0;
  virtual void onStopSpawn() = 0;
  virtual void onEndSpawn() = 0;
  // A routine that ends at once here.
  virtual engine::Routine PreLoad_Coroutine();
  virtual void UpdateSpawn() {}
  virtual void OpenViews() {}
  virtual void CloseViews() {}

  // Once: sends Battle_Spawn_End, runs onStopSpawn, sets isStopSpawn.
  void StopSpawn();
  // Once: StopSpawn when it has not run, then onEndSpawn, sets isEndSpawn.
  void EndSpawn();

  void Update() override { UpdateSpawn(); }
  void OnDisable() override { EndSpawn(); }
  void OnDestroy() override {
    EndSpawn();
    Spawner::OnDestroy();
  }
};

}  // namespace OmbrelClient::Battle
