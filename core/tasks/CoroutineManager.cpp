#include "core/tasks/CoroutineManager.h"

#include <algorithm>

namespace OmbrelClient::Tasks {

std::shared_ptr<Task> CoroutineManager::StartCoroutine(engine::Routine coroutine, bool autoStart) {
  auto task = std::make_shared<Task>(std::move(coroutine), autoStart);
  taskList.push_back(task);
  return task;
}

void CoroutineManager::StopCoroutine(const std::shared_ptr<Task>& t) {
  auto it = std::find(taskList.begin(), taskList.end(), t);
  if (it == taskList.end()) return;
  t->mTaskState->Stop();
  taskList.erase(it);
}

void CoroutineManager::PauseCoroutine(const std::shared_ptr<Task>& t) {
  if (std::find(taskList.begin(), taskList.end(), t) != taskList.end()) t->mTaskState->Pause();
}

void CoroutineManager::ResumeCoroutine(const std::shared_ptr<Task>& t) {
  if (std::find(taskList.begin(), taskList.end(), t) != taskList.end()) t->mTaskState->Unpause();
}

void CoroutineManager::PauseAllCoroutine() {
  for (auto& t : taskList) t->mTaskState->Pause();
}

void CoroutineManager::ResumeAllCoroutine() {
  for (auto& t : taskList) t->mTaskState->Unpause();
}

void CoroutineManager::StopAllCoroutine() {
  // Stopping runs no code of the tasks, so the list cannot change meanwhile.
  for (auto& t : taskList) t->mTaskState->Stop();
  taskList.clear();
}

}  // namespace OmbrelClient::Tasks
