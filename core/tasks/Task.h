#pragma once
// A task: a task state with its own Finished event.
#include <memory>

#include "core/tasks/TaskManager.h"

namespace OmbrelClient::Tasks {

class Task {
 public:
  using FinishedHandler = engine::Delegate<void(bool)>;

  // Starts at once when autoStart is set.
  explicit Task(engine::Routine c, bool autoStart = true);
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  bool Running() const { return mTaskState->Running(); }
  bool Paused() const { return mTaskState->Paused(); }
  const engine::Coroutine& Routine() const { return mTaskState->Routine(); }

  void Start() { mTaskState->Start(); }
  void Pause() { mTaskState->Pause(); }
  void Unpause() { mTaskState->Unpause(); }
  void Stop() { mTaskState->Stop(); }

  // Raises Finished with the state's value.
  void TaskFinished(bool manual);

  std::shared_ptr<TaskManager::TaskState> mTaskState;
  // Raised once when the task's wrapper ends, ahead of the state's own
  // Finished; manual: it was stopped. The event is kept by the state, so
  // handlers hear the end of a task that nobody holds any more.
  engine::Event<void(bool)>& Finished;
};

}  // namespace OmbrelClient::Tasks
