#pragma once
// MultiObstacleHelper: lays out a row of Num equal obstacle copies, Interval
// apart along one local axis, centred on its object, and keeps the row in
// step with those settings every frame. The first copy (the template) is the
// child named sub_obstacle_name, made empty when missing, and carries a
// carving navigation-mesh obstacle. Copies are made as clones of the
// template and removed from the front of the row; when the template itself
// is removed, the first remaining copy becomes the template, so the row
// keeps following its settings. A Num of 0 or less goes back to the count
// last laid out. Main thread only.
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace OmbrelClient::Character {

class MultiObstacleHelper : public engine::Behaviour {
 public:
  enum class Axis : int32_t { x = 0, y = 1, z = 2 };

  Axis axis = Axis::x;
  float Interval = 1;
  int32_t Num = 1;
  float curInterval = 1;
  int32_t curNum = 1;
  Axis curAxis = Axis::x;
  engine::Ref<engine::Transform> template_;
  std::string sub_obstacle_name = "Sub_Obstacle";

  void Adjust();
  // Makes or removes copies; whether anything changed.
  bool AdjustNum();
  void AdjustInterval(Axis axis, bool changed);
  void AdjustIntervalX(bool changed) { AdjustInterval(Axis::x, changed); }
  void AdjustIntervalY(bool changed) { AdjustInterval(Axis::y, changed); }
  void AdjustIntervalZ(bool changed) { AdjustInterval(Axis::z, changed); }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override { Step(); }
  void Update() override { Step(); }

 private:
  void Step();
  engine::Ref<engine::Transform> row_;  // the template's parent
};

}  // namespace OmbrelClient::Character
