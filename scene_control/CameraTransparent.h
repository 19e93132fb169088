#pragma once
// CameraTransparent: fades, every frame, the obstacle that stands between a
// camera point and the player unit to half opacity and restores it once it
// no longer blocks the view. The view ray runs from the camera point toward
// the player unit's middle (its position raised by half its height), up to
// 1000 units against the layer "TransparentObstacle", and is not cut at the
// player. An obstacle whose own position lies more than 100 units from the
// camera point is not faded (and the one faded before is then forgotten
// without being restored). Only an obstacle with a renderer changes: the
// alpha of "_Color" on the renderer's own material. Works only while
// isActive is set; switching it off leaves a faded obstacle faded. Main
// thread only; nothing fails.
#include <optional>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::Battle {

class CameraTransparent : public engine::Behaviour {
 public:
  static constexpr float kRayLength = 1000;
  static constexpr float kFadeDistance = 100;
  static constexpr float kFadedAlpha = 0.5f;

  engine::Ref<engine::GameObject> last_obj;
  bool isActive = false;  // scene data
  bool isDebug = false;   // scene data: logs the hits and alpha changes
  engine::Ref<engine::Transform> cameraPoint;  // scene data
  engine::Ref<Character::Entity> player;

  // The player unit's middle; none without a player unit.
  std::optional<engine::Vector3> playerPoint() const;

  void Update() override;

 private:
  void SetAlpha(float alpha);
};

}  // namespace OmbrelClient::Battle
