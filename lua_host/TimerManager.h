#pragma once
// TimerManager: a list of timer entries that it ticks on a repeating engine
// call of Run, every `Interval` seconds of game time (1 s from its start).
// Each pass calls TimerUpdate on the targets of the entries that are neither
// stopped nor marked for removal, counts the pass in the entry, then drops the
// marked entries. The list is filled through the operations Lua sees; no
// native target exists in this client. Main thread only. A failing
// TimerUpdate ends that pass (the engine logs it).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/facade/Manager.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

namespace OmbrelScript {

// The interface of a timer target.
class ITimerBehaviour {
 public:
  virtual ~ITimerBehaviour() = default;
  virtual void TimerUpdate() = 0;
};

class TimerInfo {
 public:
  TimerInfo(std::string className, engine::Ref<engine::Object> target)
      : target(std::move(target)), className(std::move(className)) {}
  int64_t tick = 0;  // passes in which the entry ran
  bool stop = false;
  bool delete_ = false;  // "delete": dropped at the end of the next pass
  engine::Ref<engine::Object> target;  // expected to be an ITimerBehaviour
  std::string className;
};

class TimerManager : public OmbrelClient::Framework::Manager {
 public:
  std::vector<std::shared_ptr<TimerInfo>> objects;

  float Interval() const { return interval; }
  void set_Interval(float value) { interval = value; }

  void Start() override { StartTimer(1.0f); }
  // Run at once, then every value seconds. A repeating call started earlier
  // is not cancelled: without StopTimer, Run then runs twice per period.
  void StartTimer(float value);
  void StopTimer();
  // Appends info unless it is already there.
  void AddTimerEvent(const std::shared_ptr<TimerInfo>& info);
  // Each acts only on an entry in the list.
  void RemoveTimerEvent(const std::shared_ptr<TimerInfo>& info);
  void StopTimerEvent(const std::shared_ptr<TimerInfo>& info);
  void ResumeTimerEvent(const std::shared_ptr<TimerInfo>& info);
  void Run();

 private:
  bool Holds(const std::shared_ptr<TimerInfo>& info) const;
  float interval = 0.0f;
};

}  // namespace OmbrelScript
