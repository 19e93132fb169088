#pragma once
// VTimer: the battle's trigger clock, one per client (Singleton). While it
// runs, its clock routine (a task of its own task group, first step one frame
// after the start) reads the engine's game time into mcurTime once per
// time_interval seconds of game time, so the clock stands still while the
// game pauses. The game state machine starts it when play starts and stops it
// at exit, restart and immediate exit. Main thread only; nothing fails.
//
// A least form: the clock keeps its time and its routine, and each tick runs
// the pass over the timer triggers (TriggerManager.SendTimerEvent); still
// missing are SetStartTime and the polling form of the tick. The
// singleton hooks are not implemented and throw, as the trigger clock's are
// specified; nothing calls them.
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
  float CurTime() const { return mcurTime; }

  // The clock routine: until its task is stopped, one tick per time_interval.
  engine::Routine StartElapsedTimer();

  bool isStopTimer = false;   // the routine ends when it finds this set; nothing sets it
  bool isStartTimer = false;  // the clock is running
  float start_time = 0;       // recorded only
  float time_interval = 1;    // seconds of game time between ticks
  Tasks::CoroutineManager mCoroutineMamager;
  float mcurTime = 0;         // the game time of the last tick; 0 while stopped
};

}  // namespace OmbrelClient::Message
