#pragma once
// The frame loop: one frame runs input, fixed steps, update, late update,
// destruction, render, end of frame and a requested scene load, in that order.
// The scene layer registers its work as phase hooks; the loop owns time, the
// routine scheduler, timed calls, the main-thread queue and pending
// asynchronous operations. The clock is real (paced to the target frame rate)
// or simulated (a fixed real delta per frame, run as fast as possible).
#include <cstdint>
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
  Start,         // update phase, before Update: Start of new components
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

  // Time. During fixed steps deltaTime is the fixed delta and time the fixed time.
  int64_t frameCount() const { return frameCount_; }
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const;
  double fixedTime() const { return fixedTime_; }
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void set_fixedDeltaTime(float v) { fixedDeltaTime_ = v > 0.0001f ? v : 0.0001f; }
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void set_maximumDeltaTime(float v) { maximumDeltaTime_ = v; }
  float timeScale() const { return timeScale_; }
  void set_timeScale(float v) { timeScale_ = v < 0.0f ? 0.0f : v; }
  bool inFixedTimeStep() const { return inFixedStep_; }

  // -1: as fast as possible (real clock only).
  int targetFrameRate() const { return targetFrameRate_; }
  void set_targetFrameRate(int v) { targetFrameRate_ = v; }

  RoutineScheduler& routines() { return *routines_; }
  TimedCalls& timedCalls() { return *timed_; }
  MainThreadQueue& mainThread() { return *mainThread_; }
  // Polled in the update phase until done.
  void Track(std::shared_ptr<AsyncOperation> op);
  size_t PendingOperations() const { return async_.size(); }

  // Runs at the end of every frame after the scene-load phase (host use).
  std::function<void()> afterFrame;

 private:
  void RunPhase(FramePhase p);
  void PollAsync();
  void AdvanceTime();

  struct HookEntry {
    int id;
    int order;
    Hook fn;
  };
  std::vector<HookEntry> hooks_[static_cast<int>(FramePhase::Count)];
  int nextHookId_ = 1;

  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TimedCalls> timed_;
  std::unique_ptr<MainThreadQueue> mainThread_;
  std::vector<std::shared_ptr<AsyncOperation>> async_;

  EngineContext* context_ = nullptr;
  FrameLoop* previous_ = nullptr;
  FramePhase phase_ = FramePhase::Input;
  bool inFrame_ = false;
  bool simulated_ = true;
  double simDt_ = 1.0 / 30.0;
  int64_t frameCount_ = 0;
  double time_ = 0.0, unscaledTime_ = 0.0, realtime_ = 0.0, fixedTime_ = 0.0, fixedAccumulator_ = 0.0;
  float deltaTime_ = 0.0f, unscaledDeltaTime_ = 0.0f;
  float fixedDeltaTime_ = 0.02f, maximumDeltaTime_ = 1.0f / 3.0f, timeScale_ = 1.0f;
  bool inFixedStep_ = false;
  int targetFrameRate_ = -1;
  int64_t realStartNs_ = 0, lastFrameNs_ = 0;
};

}  // namespace engine
