#pragma once
// LuaTimerManager: the Lua scripts' timers on game time. Each timer is a step
// routine on the manager component that calls a Lua function once or
// repeatedly every `interval` seconds of scaled time, calling before each
// wait (beforeInvoke) or after it; Lua stops, resumes and removes a timer by
// its number. The timer list, the last number and the running routines are
// one per client; destroying the component ends the routines with it and
// restarts the numbering. The component is placed in a loaded scene by scene
// or template data and found by type on first use. Main thread only, from Lua
// and the engine's routines. A Lua error in a timer's function ends that
// timer's routine (the engine logs it); its handle and entry stay.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/facade/Manager.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Routine.h"

namespace engine::lua {
class LuaFunction;
}

namespace OmbrelScript {

class LuaTimerManager : public OmbrelClient::Framework::Manager {
 public:
  class LuaTimerInfo {
   public:
    LuaTimerInfo(std::shared_ptr<engine::lua::LuaFunction> func, float seconds)
        : interval(seconds), luaFunc(std::move(func)) {}
    int32_t uuid = 0;
    float interval;        // seconds of game time between calls
    bool stop = false;     // calls are skipped while set
    bool delete_ = false;  // "delete": the routine ends at its next wake
    std::shared_ptr<engine::lua::LuaFunction> luaFunc;
    bool loop = false;
    engine::Coroutine coroutine;
  };
  using Info = std::shared_ptr<LuaTimerInfo>;

  // Every timer made, in creation order, finished and removed ones included.
  static std::vector<Info>& objects();
  // The last number given; the first timer gets 1.
  static int32_t& uuid();
  // The routines of the timers that still run.
  static std::vector<engine::Coroutine>& allTimers();
  // The count of allTimers, kept after every add and every end.
  int32_t timerNum = 0;

  // The component recorded at its wake; otherwise the first one in the loaded
  // scenes, then recorded. None when there is none.
  static engine::Ref<LuaTimerManager> Instance();

  // The global Lua function at the dotted path func; "Doesn't have <func>
  // function." and 0 when there is none (or no Lua state).
  static int32_t CreateTimerEvent(const std::string& func, float second, bool loop, bool beforeInvoke);
  // The new timer's number; 0 for no function. Without a component the timer
  // is kept but never runs ("Create Timer Error "). The first step of a
  // call-first timer (its first call) runs inside this call.
  static int32_t CreateTimerEventByLuaFunction(std::shared_ptr<engine::lua::LuaFunction> luaFunc, float second,
                                               bool loop, bool beforeInvoke);
  static engine::Routine StartTimerBefore(Info info);
  static engine::Routine StartTimerEnd(Info info);
  // The first timer with this number; unknown numbers are ignored.
  static void StopTimerEvent(int32_t id);
  static void ResumeTimerEvent(int32_t id);
  // Its routine ends at its next wake without a call; the entry stays.
  static void RemoveTimerEvent(int32_t id);
  // Stops every timer; each keeps waking and can be resumed.
  static void StopAll();

  void Awake() override;
  // Empties the class-wide lists and restarts the numbering.
  void OnDestroy() override;

 private:
  static Info Find(int32_t id);
  // Takes the timer's routine out of allTimers and updates timerNum.
  static void Ended(const LuaTimerInfo& info);
  static engine::Ref<LuaTimerManager>& instance_();
};

}  // namespace OmbrelScript
