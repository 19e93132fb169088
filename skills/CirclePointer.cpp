/*
 * Shapes the base pointer's effective-range object into a circle scaled by the skill distance and
 * shows the attack range with it.
 */
#include "skills/CirclePointer.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::Skills {

void CirclePointer::CreateSkillPointer(const std::string& id, float distance, float effectRange1,
                                       float effectRange2) {
  SkillPointer::CreateSkillPointer(id, distance, effectRange1, effectRange2);
  gameObject()->set_name("CirclePointer");
  LayOutAttackRange();
  Radius = distance;
  Z_Distance = effectRange2;
  // Without that object Radius is still recorded, so isInRange keeps working; the scale and offset
  // are simply not applied.
  if (mEffectiveRange) {
    mEffectiveRange->set_localScale(engine::Vector3(Radius, Radius, Radius));
    mEffectiveRange->set_localPosition(engine::Vector3(0, 0, Z_Distance));
    mEffectiveRange->set_localRotation(engine::Quaternion::identity);
  }
}

void CirclePointer::Show() {
  SkillPointer::Show();
  ShowAttackRange();
}

}  // namespace OmbrelClient::Skills
