#include "core/tasks/Task.h"

namespace OmbrelClient::Tasks {

Task::Task(engine::Routine c, bool autoStart)
    : finished_(std::make_shared<engine::Event<void(bool)>>()),
      Finished(*finished_),
      mTaskState(TaskManager::CreateTask(std::move(c))) {
  std::shared_ptr<engine::Event<void(bool)>> relay = finished_;
  mTaskState->Finished += [relay](bool manual) {
    if (!relay->empty()) relay->Invoke(manual);
  };
  if (autoStart) mTaskState->Start();
}

void Task::TaskFinished(bool manual) {
  if (!Finished.empty()) Finished.Invoke(manual);
}

}  // namespace OmbrelClient::Tasks
