#pragma once
// JiTui: the knock-back of the unit on its object. Init sets the target point
// (or a distance along the caster's forward), the speed, the position mode
// and the starting climb angle; Repel is the routine that a caller runs as a
// timed task of its own task group. The routine flies a guide point
// "repelGo" toward the target point, pitched up by angle x min(1, remaining
// / distance) degrees, speed x frame time per step (at most the remaining
// distance), and the object follows it (placed directly in position mode,
// else moved through the unit's collider) until the guide point is within
// 0.5 of the point; then the object's height becomes the point's clamped
// into 0.1 .. 1 and the knock-back ends: its end callback runs, the guide
// point goes and the component is destroyed at the end of the frame. A
// routine started while one runs ends at once. The end callback runs once,
// also when the component's destruction or its return to the pool ends it
// again. Main thread only.
#include <functional>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class CharacterController;
class GameObject;
}  // namespace engine

namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::Skills {

class JiTui : public engine::Behaviour {
 public:
  bool isRepel = false;
  float distance = 0;
  bool usePosition = false;
  engine::Vector3 targetPos;
  engine::Vector3 startPos;
  float speed = 20;
  float angle = 70;
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<Character::Entity> target;
  engine::Ref<engine::GameObject> tempGo;
  std::function<void()> OnDestroyCallback;

  void Init(const engine::Ref<Character::Entity>& theurgist, engine::Vector3 targetPos, float speed, bool usePosition,
            float angle);
  void Init(const engine::Ref<Character::Entity>& theurgist, float distance, float speed, bool usePosition,
            float angle);

  // The knock-back routine of this component.
  static engine::Routine Repel(engine::Ref<JiTui> self);

  void doDestroy();
  void OnDestroy() override;
  void OnDespawned() { doDestroy(); }

 private:
  void LookUp();
};

}  // namespace OmbrelClient::Skills
