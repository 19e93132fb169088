/*
 * Controls when a skill's pointer and its attack range are seen. CreateSkillPointer stores the
 * skill's data and leaves the object hidden until Show. The range is handled apart:
 * LayOutAttackRange sizes it from skillDistance, then ShowAttackRange grows it from nothing to
 * that size.
 */
#include "skills/SkillPointer.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TweenScale.h"
#include "units/Entity.h"
#include "units/UnitFeature.h"

namespace OmbrelClient::Skills {

void SkillPointer::CreateSkillPointer(const std::string& id, float distance, float, float) {
  skillMainId = id;
  skillDistance = distance;
  endPosition = transform()->position();
  isReady = false;
  gameObject()->SetActive(false);
}

void SkillPointer::Show() {
  gameObject()->SetActive(true);
  isShow = true;
  isReady = false;
}

void SkillPointer::DestroySelf() { engine::Destroy(gameObjectRef()); }

void SkillPointer::Hide() {
  gameObject()->SetActive(false);
  // Switched off by itself, so a later Show leaves the range hidden until ShowAttackRange.
  if (mAttackRange) mAttackRange->gameObject()->SetActive(false);
  isShow = false;
  isReady = false;
}

void SkillPointer::OnDestroy() {
  isReady = false;
  isShow = false;
}

void SkillPointer::LayOutAttackRange() {
  if (!mAttackRange) return;
  // A distance of 6 gives the scale (6, 1, 6); the height is unchanged.
  mAttackRange->set_localScale(engine::Vector3(skillDistance, 1, skillDistance));
  mAttackRange->set_localPosition(engine::Vector3(0, 0, 0));
  mAttackRange->set_localRotation(engine::Quaternion::identity);
}

void SkillPointer::ShowAttackRange() {
  if (!mAttackRange) return;
  mAttackRange->gameObject()->SetActive(true);
  if (!mAttackTweenScale) return;
  mAttackTweenScale->from = engine::Vector3(0, 0, 0);
  // The target is the current scale, so the layout must already be done.
  mAttackTweenScale->to = mAttackRange->localScale();
  mAttackTweenScale->ResetToBeginning();
  mAttackTweenScale->Play(mAttackTweenScale->direction() > 0);
}

bool SkillPointer::Within(engine::Vector3 point, float limit) const {
  // Without an owner no point is in range; a point exactly at the limit is.
  if (!theurgist) return false;
  return Character::UnitFeature::DistanceToPoint(theurgist->transform()->position(), point) <= limit;
}

}  // namespace OmbrelClient::Skills
