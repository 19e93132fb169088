#pragma once
// The task runner: a step routine wrapped in a task that can be paused,
// resumed and stopped from outside and that reports once when it ends. Every
// wrapper runs on the one TaskManager component of the scene.
#include <memory>

#include "engine/base/Event.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"

namespace OmbrelClient::Tasks {

class TaskManager : public engine::Behaviour {
 public:
  class TaskState : public std::enable_shared_from_this<TaskState> {
   public:
    // manual: true when the task ended because it was stopped.
    using FinishedHandler = engine::Delegate<void(bool)>;

    // Held by shared_ptr: a running wrapper keeps its state alive.
    explicit TaskState(engine::Routine c);

    bool Running() const { return mRunning; }
    bool Paused() const { return mPaused; }
    const engine::Coroutine& Routine() const { return mCoroutine; }

    // Runs the wrapper on TaskManager::singleton(); nothing while there is none.
    // The wrapped routine's first step runs one frame later.
    void Start();
    // The flags take effect at the wrapper's next resumption.
    void Pause() { mPaused = true; }
    void Unpause() { mPaused = false; }
    void Stop() {
      mManualStopped = true;
      mRunning = false;
    }

    // Raised once when a wrapper ends, with mManualStopped.
    engine::Event<void(bool)> Finished;
    // The Finished event of the Task made over this state, raised just ahead
    // of the state's own; it lives here so that a task costs no relay handler
    // and outlives the Task object while the wrapper runs.
    engine::Event<void(bool)> mTaskFinished;

    engine::Routine mEntity;
    engine::Coroutine mCoroutine;
    bool mRunning = false;
    bool mPaused = false;
    bool mManualStopped = false;

   private:
    static engine::Routine CallWrapper(std::shared_ptr<TaskState> self);
  };

  // The component that runs the tasks, set while it is awake.
  static engine::Ref<TaskManager>& singleton();

  // A new, not started task state for the routine.
  static std::shared_ptr<TaskState> CreateTask(engine::Routine coroutine);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace OmbrelClient::Tasks
