#pragma once
// SectorPointer: the aiming indicator of a sector of 20, 30, 45 or 60 degrees
// (sectorType 1 to 4, from the whole part of effectRange2), of radius
// effectRange1. Another sector type changes no sector object and keeps the
// current one. Main thread only.
#include <cstdint>

#include "skills/SkillPointer.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace OmbrelClient::Skills {

class SectorPointer : public SkillPointer {
 public:
  enum class SectorType : int32_t { Angle_20 = 1, Angle_30 = 2, Angle_45 = 3, Angle_60 = 4 };

  engine::Ref<engine::GameObject> mobjSector20, mobjSector30, mobjSector45, mobjSector60;
  engine::Ref<engine::SpriteRenderer> mrendererSector20, mrendererSector30, mrendererSector45, mrendererSector60;
  engine::Ref<engine::GameObject> mcurSectorObj;
  engine::Ref<engine::SpriteRenderer> mcurRenderer;
  float Radius = 0;
  int32_t sectorType = 0;

  void CreateSkillPointer(const std::string& skillMainId, float skillDistance, float effectRange1,
                          float effectRange2) override;
  void Show() override;
  void ChangeTra(engine::Vector3) override {}
  bool isInRange(engine::Vector3 point) override { return Within(point, Radius); }
  // Dims the current sector (alpha 60 of 255).
  void AlphaChangeTrue() override;
  void AlphaChangeFalse() override;

 private:
  void SelectSector();
  void Tint(uint8_t alpha);
};

}  // namespace OmbrelClient::Skills
