#pragma once
// PlayModelEffectAction: keeps one scene object (the effect) on the position
// of another (the model) plus an offset, for Lua's follow request
// (LuaHelper.FollowObj), which makes the action without playing it and calls
// FollowEffect. Two tasks of the action's group step every 0.033 s of game
// time: the follow task moves the effect to the model's position + offset
// while the model is active in the scene (it ends once the model is gone);
// the life check, once the model is gone, stops both tasks, destroys the
// effect object and destroys the action. A second FollowEffect replaces both
// tasks. Main thread only; nothing is reported.
#include <memory>
#include <string>

#include "actions/BaseAction.h"
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}
namespace OmbrelClient::Tasks {
class Task;
}

namespace OmbrelClient::Character {

class PlayModelEffectAction : public BaseAction {
 public:
  std::string performId;
  engine::Ref<engine::GameObject> entity;     // the followed model
  engine::Ref<engine::GameObject> objEffect;  // the following object
  engine::Ref<engine::Transform> transEffect;
  engine::Ref<engine::Transform> transEntity;
  engine::Vector3 offset;
  std::shared_ptr<Tasks::Task> followTask;
  std::shared_ptr<Tasks::Task> lifeCheck;

  void FollowEffect(const engine::Ref<engine::GameObject>& effect, const engine::Ref<engine::GameObject>& model,
                    const engine::Vector3& offset);
  // Stops both tasks and destroys the following object.
  void Clear();
  void OnDestroy() override;

 private:
  void StopTasks();
};

}  // namespace OmbrelClient::Character
