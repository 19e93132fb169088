#pragma once
// NavgationMeshObstacle: turns its object, or its child "Obstacle", into a
// carving navigation-mesh obstacle on the layer "DynamicObstacle" and
// switches it on and off. With isAutoCreate (scene data) the obstacle is made
// and enabled when the object wakes; destroying the component disables it.
// The navigation agents see it only through the mesh. Main thread only.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class NavMeshObstacle;
class Transform;
}  // namespace engine

namespace OmbrelClient::Character {

class NavgationMeshObstacle : public engine::Behaviour {
 public:
  static constexpr const char* kLayer = "DynamicObstacle";
  static constexpr const char* kChildName = "Obstacle";

  bool isAutoCreate = false;
  engine::Ref<engine::GameObject> mobstacle;
  std::vector<engine::Ref<engine::NavMeshObstacle>> obstacle_components;

  // The own object becomes the obstacle, with every obstacle component in it
  // and its children.
  void CreateObstacle();
  // The child "Obstacle" becomes the obstacle; without one a new "Obstacle"
  // with one obstacle component is made under root. A radius above 0 is
  // given to the components.
  void CreateObstacle(const engine::Ref<engine::Transform>& root, float radius);
  // Enables or disables every component; enabling switches carving on.
  void EnableObstacle(bool enabled);
  void SetObstacleRadius(float radius);
  // Disables the components and forgets them (nothing is destroyed).
  void DestroyObstacle();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace OmbrelClient::Character
