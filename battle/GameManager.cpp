#include "battle/GameManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::Battle {

engine::Ref<engine::Transform> GameManager::GetScreenTarget() {
  auto& target = Instance()->mScreenTarget;
  if (!target) target = engine::Ref<engine::Transform>(engine::GameObject::Create("ScreenTarget")->transform());
  return target;
}

}  // namespace OmbrelClient::Battle
