#pragma once
// The frame loop: one frame runs input, fixed steps, update, late update,
// destruction, render, end of frame and a requested scene load, in that order.
// The start pass (Start of components that have woken and not started) runs
// ahead of the fixed steps, so that a component's Start precedes its first
// FixedUpdate, and again ahead of Update for components woken since.
// The scene layer registers its work as phase hooks; the loop owns time, the
// routine scheduler, timed calls, the main-thread queue and pending
// asynchronous operations. The clock is real (paced to the target frame rate)
// or simulated (a fixed real delta per frame, run as fast as possible).
// Main thread only (MainThreadQueue::Post is the way in from other threads).
// Client code that a frame calls (hooks, routine steps, timed calls, queued
// actions, asynchronous operations) cannot end the frame: whatever it throws,
// of any type, is logged and the frame goes on. Should anything leave a frame
// all the same (a log sink that throws), the loop's frame state is restored on
// the way out, so later frames run.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class EngineContext;
class RoutineScheduler;
class TimedCalls;
class MainThreadQueue;
class AsyncOperation;

enum class FramePhase {
  Input,
  FixedUpdate,   // per fixed step: FixedUpdate callbacks
  Physics,       // per fixed step: the physics step and its callbacks
  Start,         // before the fixed steps and again before Update: Start of new components
  Update,
  LateUpdate,
  Destruction,
  Render,
  SceneLoad,
  Count
};

class FrameLoop {
 public:
  FrameLoop();
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // The loop that Time, StartCoroutine and the scene layer use: the current
  // engine's (a loop belongs to the engine current when it is made, and makes
  // that engine current while it runs a frame); null without one.
  static FrameLoop* Current();
  static FrameLoop& Require();

  void UseSimulatedClock(double realDeltaPerFrame);
  void UseRealClock();
  bool simulated() const { return simulated_; }
  double simulatedDelta() const { return simDt_; }

  void RunFrame();
  void RunFrames(int n);

  using Hook = std::function<void()>;
  // Hooks of one phase run in ascending order, then in registration order.
  int AddHook(FramePhase phase, Hook hook, int order = 0);
  void RemoveHook(int id);
  FramePhase phase() const { return phase_; }
  bool inFrame() const { return inFrame_; }

  // Time. The clocks are kept in double; the float members read them narrowed.
  // Float settings are widened through their decimal text (ClockMath.h).
  // During fixed steps deltaTime is the fixed delta and time the fixed time.
  int64_t frameCount() const { return frameCount_; }
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const;
  double fixedTime() const { return fixedTime_; }
  float deltaTime() const { return static_cast<float>(inFixedStep_ ? fixedDeltaTime_ : deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  float fixedDeltaTime() const { return static_cast<float>(fixedDeltaTime_); }
  void set_fixedDeltaTime(float v);
  float maximumDeltaTime() const { return static_cast<float>(maximumDeltaTime_); }
  void set_maximumDeltaTime(float v);
  float timeScale() const { return static_cast<float>(timeScale_); }
  void set_timeScale(float v);
  bool inFixedTimeStep() const { return inFixedStep_; }

  // -1: as fast as possible (real clock only).
  int targetFrameRate() const { return targetFrameRate_; }
  void set_targetFrameRate(int v) { targetFrameRate_ = v; }

  RoutineScheduler& routines() { return *routines_; }
  TimedCalls& timedCalls() { return *timed_; }
  MainThreadQueue& mainThread() { return *mainThread_; }
  // The same queue, shared: a poster on another thread may hold it past the
  // loop's end; what it posts then never runs.
  std::shared_ptr<MainThreadQueue> mainThreadHandle() const { return mainThread_; }
  // Polled in the update phase until done.
  void Track(std::shared_ptr<AsyncOperation> op);
  size_t PendingOperations() const { return async_.size(); }

  // Runs at the end of every frame after the scene-load phase (host use).
  std::function<void()> afterFrame;

 private:
  class FrameScope;
  void AdvanceTime();
  void RunPhase(FramePhase p);
  void RunFixedSteps();
  void PollAsync();

  struct HookEntry {
    int id;
    int order;
    std::shared_ptr<const Hook> fn;
  };
  std::vector<HookEntry> hooks_[static_cast<int>(FramePhase::Count)];
  // The hooks a running phase calls (taken when it starts), one list per
  // nesting depth, kept for their storage.
  std::deque<std::vector<std::shared_ptr<const Hook>>> phaseHooks_;
  size_t phaseDepth_ = 0;
  int nextHookId_ = 1;

  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TimedCalls> timed_;
  std::shared_ptr<MainThreadQueue> mainThread_;
  std::vector<std::shared_ptr<AsyncOperation>> async_;

  EngineContext* context_ = nullptr;
  FrameLoop* previous_ = nullptr;
  FramePhase phase_ = FramePhase::Input;
  bool inFrame_ = false;
  bool simulated_ = true;
  double simDt_ = 1.0 / 30.0;
  int64_t frameCount_ = 0;
  double time_ = 0.0, unscaledTime_ = 0.0, realtime_ = 0.0, fixedTime_ = 0.0;
  double deltaTime_ = 0.0, unscaledDeltaTime_ = 0.0;
  double fixedDeltaTime_ = 0.02, maximumDeltaTime_ = 1.0 / 3.0, timeScale_ = 1.0;
  bool inFixedStep_ = false;
  int targetFrameRate_ = -1;
  int64_t realStartNs_ = 0, lastFrameNs_ = 0;
};

}  // namespace engine
