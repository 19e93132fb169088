#pragma once
// Combination: a line of obstacle pieces. Taken from the pool it destroys its
// old pieces and lays out count copies of its piece template (rotation of
// the line, named the copy's name + index, layer "SkillObstacle", children
// of the line at local z = width x index), each with a CombinationUnit. A
// piece whose trigger is entered by a collider tagged "DangBan" stops the
// line at its index: it and the pieces after it are destroyed, the ones
// before stay. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace OmbrelClient::Skills {

class CombinationUnit;

class Combination : public engine::Behaviour {
 public:
  int32_t count = 5;
  float width = 0;
  engine::Ref<engine::GameObject> piece;
  std::vector<engine::Ref<CombinationUnit>> CombinationUnitList;
  bool isStop = false;

  void OnSpawned();
  void Stop(int32_t index);
  void LayOut();
};

class CombinationUnit : public engine::Behaviour {
 public:
  engine::WeakRef<Combination> owner;  // the line holds its pieces
  int32_t index = 0;

  void Init(const engine::Ref<Combination>& owner, int32_t index);
  void OnTriggerEnter(const engine::Ref<engine::Collider>& other);
};

}  // namespace OmbrelClient::Skills
