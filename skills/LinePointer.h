#pragma once
// LinePointer: the aiming indicator of a line (arrow) of length effectRange1;
// the arrow's shape is scaled to 0.55 of that length along its local z.
// Main thread only.
#include "skills/SkillPointer.h"

namespace engine {
class SpriteRenderer;
}

namespace OmbrelClient::Skills {

class LinePointer : public SkillPointer {
 public:
  engine::Ref<engine::SpriteRenderer> marrowRenderer_top, marrowRenderer_bottom;
  float Length = 0;

  void CreateSkillPointer(const std::string& skillMainId, float skillDistance, float effectRange1,
                          float effectRange2) override;
  void Show() override;
  void ChangeTra(engine::Vector3) override {}
  bool isInRange(engine::Vector3 point) override { return Within(point, Length); }
  void AlphaChangeTrue() override;
  void AlphaChangeFalse() override;

 private:
  void Tint(uint8_t alpha);
};

}  // namespace OmbrelClient::Skills
