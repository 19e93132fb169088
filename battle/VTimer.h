#pragma once
// VTimer: the battle's trigger clock, one per client (Singleton). While it
// runs, its clock routine (a task of its own task group, first step one frame
// after the start) reads the engine's game time into mcurTime once per
// time_interval seconds of game time, so the clock stands still while the
// game pauses. The game state machine starts it when play starts and stops it
// at exit, restart and immediate exit. Main thread only; nothing fails.
//
// Each tick runs the pass over the timer triggers
// (TriggerManager.SendTimerEvent). The singleton hooks are not implemented
// and throw; nothing calls them.
#include "core/context/Singleton.h"
#include "core/tasks/CoroutineManager.h"
#include "engine/runtime/Routine.h"

namespace OmbrelClient::Message {

class VTimer : public Singleton<VTimer> {
 public:
  void SingletonCreate() override;
  void SingletonDestroy() override;

  // Records start_time; when the clock is not running, marks it running and
  // starts the clock routine (its first tick one frame later).
  void StartTimer(float cur_time);
  // StartTimer with the engine's current game time.
  void StartTimer();
  // Stops every task of the clock's group, clears both flags and sets the
  // clock to 0.
  void StopTimer();
  void SetStartTime(float cur_time) { start_time = cur_time; }
  float CurTime() const { return mcurTime; }
  // The polling form of the tick, for a caller that runs it every frame
  // (nothing does): while the clock runs and the time scale is not 0, the
  // clock reads the game time, and a pass runs once time_interval passed
  // since the last one.
  void Update();

  // The clock routine: until its task is stopped, one tick per time_interval.
  engine::Routine StartElapsedTimer();

  bool isStopTimer = false;   // the routine ends when it finds this set; nothing sets it
  bool isStartTimer = false;  // the clock is running
  float start_time = 0;       // recorded only
  float time_interval = 1;    // seconds of game time between ticks
  Tasks::CoroutineManager mCoroutineMamager;
  float tempTime = 0;         // the game time of the last pass of the polling form
  float mcurTime = 0;         // the game time of the last tick; 0 while stopped
};

}  // namespace OmbrelClient::Message
