#pragma once
// NavgationMeshAgent: the navigation agent of a moving unit (made and driven
// by its MoveController), over the engine's navigation-mesh agent on the
// unit's object. A search finds a path to the marker; when the path does not
// reach it, the nearest walkable point within 5 of the marker ("Walkable"
// area) is tried instead, and when neither leads there nothing changes (the
// unit keeps its state and any earlier path). A search toward a marker within
// 0.2 of the unit (ground plane) changes nothing. The unit has arrived when
// its path is valid, none is pending and the remaining distance is within
// the stopping distance; it then stops, as it does when it may no longer
// move or its path turns invalid. A point is walkable when a complete path
// leads to it. The engine agent moves the unit in its own update, in the
// scene's fixed order of components, on the engine's clock. Main thread only.
#include "ai/NavgationAgent.h"
#include "engine/nav/NavMeshTypes.h"

namespace engine {
class NavMeshAgent;
}

namespace OmbrelClient::AI {

class NavgationMeshAgent : public NavgationAgent {
 public:
  static constexpr float kSampleDistance = 5.0f;

  bool IsPointWalkable(engine::Vector3 point) override;
  void onInitPath() override;
  void onSearchPath(engine::Transform* t, float stop) override;
  void onStopPath() override;
  bool CheckReached() override;
  void onDestroyPath() override { SetNavgationState(NavgationState::StopPath); }
  void OnUpdate(float deltaTime) override;

  // With a path, the last search's path is valid; without, the engine agent's.
  bool CheckPathVaid() const;
  engine::Ref<engine::NavMeshAgent> engineAgent() const { return mnavMeshAgent; }
  bool usePath = true;

 private:
  void Apply(engine::Transform* t, float stop);
  engine::Ref<engine::NavMeshAgent> mnavMeshAgent;
  engine::NavMeshPath path;
  bool hasPath_ = false;
  int32_t steppedFrame_ = -1;
};

}  // namespace OmbrelClient::AI
