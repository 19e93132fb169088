#include "core/tasks/TaskManager.h"

#include "core/context/ClientContext.h"

namespace OmbrelClient::Tasks {

TaskManager::TaskState::TaskState(engine::Routine c) : mEntity(std::move(c)) {}

void TaskManager::TaskState::Start() {
  const engine::Ref<TaskManager>& manager = TaskManager::singleton();
  if (!manager) return;
  mRunning = true;
  mCoroutine = manager->StartCoroutine(CallWrapper(shared_from_this()));
}

engine::Routine TaskManager::TaskState::CallWrapper(std::shared_ptr<TaskState> self) {
  // The first step, inside Start, only waits a frame.
  co_yield engine::WaitForNextFrame{};
  while (self->mRunning) {
    if (self->mPaused) {
      co_yield engine::WaitForNextFrame{};
    } else if (self->mEntity.valid() && self->mEntity.MoveNext()) {
      // Forward the wrapped routine's wait unchanged; the engine runs it.
      co_yield self->mEntity.Current();
    } else {
      self->mRunning = false;
    }
  }
  if (self->mTaskFinished.empty()) {
    if (!self->Finished.empty()) self->Finished.Invoke(self->mManualStopped);
  } else {
    // The state's handlers as the end begins: the task's handlers run first,
    // as part of the same end, and what they add to or remove from the
    // state's event takes effect from the next end.
    const engine::Event<void(bool)> stateHandlers = self->Finished;
    self->mTaskFinished.Invoke(self->mManualStopped);
    if (!stateHandlers.empty()) stateHandlers.Invoke(self->mManualStopped);
  }
}

std::shared_ptr<TaskManager::TaskState> TaskManager::CreateTask(engine::Routine coroutine) {
  return std::make_shared<TaskState>(std::move(coroutine));
}

void TaskManager::Awake() { singleton() = engine::Ref<TaskManager>(this); }

void TaskManager::OnDestroy() {
  if (singleton().raw() == this) singleton().reset();
}

namespace {
// TaskManager's class-wide fields, one set per client.
struct TaskManagerStatics : ClientContext::Part {
  engine::Ref<TaskManager> singleton;
};
TaskManagerStatics& TaskManagerStaticsOf() { return ClientContext::Of<TaskManagerStatics>(); }
}  // namespace

engine::Ref<TaskManager>& TaskManager::singleton() { return TaskManagerStaticsOf().singleton; }

}  // namespace OmbrelClient::Tasks
