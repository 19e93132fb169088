#pragma once
// A task group: the tasks one owner started, stopped or paused together.
#include <memory>
#include <vector>

#include "core/tasks/Task.h"

namespace OmbrelClient::Tasks {

class CoroutineManager {
 public:
  // A new task in the list, started when autoStart is set.
  std::shared_ptr<Task> StartCoroutine(engine::Routine coroutine, bool autoStart = true);
  // Operations on one task do nothing when the list does not hold it.
  void StopCoroutine(const std::shared_ptr<Task>& t);
  void PauseCoroutine(const std::shared_ptr<Task>& t);
  void ResumeCoroutine(const std::shared_ptr<Task>& t);
  void PauseAllCoroutine();
  void ResumeAllCoroutine();
  // Every task is stopped by hand (its Finished(true) follows at its next
  // resumption) and the list is emptied at once.
  void StopAllCoroutine();

  // Tasks that finished on their own stay until stopped.
  std::vector<std::shared_ptr<Task>> taskList;
};

}  // namespace OmbrelClient::Tasks
