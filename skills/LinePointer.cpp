/*
 * Sizes and tints the line indicator on top of the common pointer. Creation runs the base first,
 * then lays out the attack range and scales the arrow, and the alpha methods share one tint
 * routine.
 */
#include "skills/LinePointer.h"

#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::Skills {

void LinePointer::CreateSkillPointer(const std::string& id, float distance, float effectRange1, float effectRange2) {
  SkillPointer::CreateSkillPointer(id, distance, effectRange1, effectRange2);
  if (mEffectiveRange) mEffectiveRange->gameObject()->set_name("LinePointer");
  LayOutAttackRange();
  // The full length is kept for the range test, while only the drawn shape is scaled: a length of
  // 10 gives a z scale of 5.5.
  Length = effectRange1;
  if (mEffectiveRange) {
    mEffectiveRange->set_localScale(engine::Vector3(1, 1, effectRange1 * 0.55f));
    mEffectiveRange->set_localPosition(engine::Vector3(0, 0, 0));
    mEffectiveRange->set_localRotation(engine::Quaternion::identity);
  }
}

void LinePointer::Show() {
  SkillPointer::Show();
  ShowAttackRange();
}

void LinePointer::Tint(uint8_t alpha) {
  // Either renderer may be missing.
  for (const auto& r : {marrowRenderer_top, marrowRenderer_bottom})
    if (r) r->color = engine::Color32(255, 255, 255, alpha);
}

void LinePointer::AlphaChangeTrue() { Tint(60); }
void LinePointer::AlphaChangeFalse() { Tint(255); }

}  // namespace OmbrelClient::Skills
