/*
 * Creates a fresh state for the routine and binds Finished to the event kept inside that state.
 */
#include "core/tasks/Task.h"

namespace OmbrelClient::Tasks {

// mTaskState is declared ahead of Finished, so it exists when the reference binds.
Task::Task(engine::Routine c, bool autoStart)
    : mTaskState(TaskManager::CreateTask(std::move(c))), Finished(mTaskState->mTaskFinished) {
  if (autoStart) mTaskState->Start();
}

void Task::TaskFinished(bool manual) {
  if (!Finished.empty()) Finished.Invoke(manual);
}

}  // namespace OmbrelClient::Tasks
