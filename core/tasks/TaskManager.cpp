#include "core/tasks/TaskManager.h"

#include <utility>

#include "core/context/ClientContext.h"
#include "engine/runtime/WaitInstruction.h"

namespace OmbrelClient::Tasks {

TaskManager::TaskState::TaskState(engine::Routine c) : mEntity(std::move(c)) {}

void TaskManager::TaskState::Start() {
  const engine::Ref<TaskManager>& manager = TaskManager::singleton();
  if (!manager) return;
  mRunning = true;
  mCoroutine = manager->StartCoroutine(CallWrapper(shared_from_this()));
}

namespace {
// One run of a task's wrapper, stepped by hand: the engine resumes it like
// any routine, and a resumption costs no coroutine frame of its own between
// the engine and the wrapped routine, whose waits it hands on in place.
class TaskWrapper final : public engine::RoutineSteps {
 public:
  explicit TaskWrapper(std::shared_ptr<TaskManager::TaskState> self) : self_(std::move(self)) {}

  const engine::WaitInstruction* Step() override {
    TaskManager::TaskState& self = *self_;
    if (!started_) {
      // The first step, inside Start, only waits a frame.
      started_ = true;
      return &nextFrame_;
    }
    while (self.mRunning) {
      if (self.mPaused) return &nextFrame_;
      // The wrapped routine's wait, unchanged; the engine runs it.
      if (const engine::WaitInstruction* wait = self.mEntity.Next()) return wait;
      self.mRunning = false;
    }
    if (self.mTaskFinished.empty()) {
      if (!self.Finished.empty()) self.Finished.Invoke(self.mManualStopped);
    } else {
      // The state's handlers as the end begins: the task's handlers run first,
      // as part of the same end, and what they add to or remove from the
      // state's event takes effect from the next end.
      const engine::Event<void(bool)> stateHandlers = self.Finished;
      self.mTaskFinished.Invoke(self.mManualStopped);
      if (!stateHandlers.empty()) stateHandlers.Invoke(self.mManualStopped);
    }
    return nullptr;
  }

 private:
  std::shared_ptr<TaskManager::TaskState> self_;
  const engine::WaitInstruction nextFrame_{engine::WaitForNextFrame{}};
  bool started_ = false;
};
}  // namespace

engine::Routine TaskManager::TaskState::CallWrapper(std::shared_ptr<TaskState> self) {
  return engine::Routine::FromSteps(std::make_unique<TaskWrapper>(std::move(self)));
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
