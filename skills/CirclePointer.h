#pragma once
// CirclePointer: the aiming indicator of a circle whose radius and reach are
// the skill distance (effectRange1 is not read), its area Z_Distance
// (effectRange2) ahead of the indicator. It has nothing to dim.
// Main thread only.
#include "skills/SkillPointer.h"

namespace OmbrelClient::Skills {

class CirclePointer : public SkillPointer {
 public:
  float Radius = 0;
  float Z_Distance = 0;

  void CreateSkillPointer(const std::string& skillMainId, float skillDistance, float effectRange1,
                          float effectRange2) override;
  void Show() override;
  void ChangeTra(engine::Vector3) override {}
  bool isInRange(engine::Vector3 point) override { return Within(point, Radius); }
  void AlphaChangeTrue() override {}
  void AlphaChangeFalse() override {}
};

}  // namespace OmbrelClient::Skills
