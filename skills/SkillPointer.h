#pragma once
// SkillPointer: a ground indicator of a skill while the player aims it, with
// a ring of the skill distance (mAttackRange, grown by mAttackTweenScale when
// shown) and a shape of the affected area (mEffectiveRange), all wired in the
// indicator's template. The kinds SectorPointer, LinePointer and
// CirclePointer lay their shapes out in CreateSkillPointer, test aim points
// against their limit (isInRange, from the caster `theurgist`) and dim their
// shape. An indicator is set up hidden, shown, hidden again and destroyed;
// isShow and isReady follow these steps. Whoever shows an indicator drives
// it; nothing in the battle does yet. Main thread only; missing template
// pieces are skipped.
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class TweenScale;
class Transform;
}  // namespace engine
namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::Skills {

class SkillPointer : public engine::Behaviour {
 public:
  bool isShow = false;
  bool isCancel = false;
  bool isReady = false;
  engine::Ref<Character::Entity> theurgist;
  engine::Ref<engine::Transform> mAttackRange;
  engine::Ref<engine::Transform> mEffectiveRange;
  engine::Ref<engine::TweenScale> mAttackTweenScale;
  engine::Vector3 endPosition;
  std::string skillMainId;
  float skillDistance = 0;

  // Sets the indicator up for a skill and leaves it hidden.
  virtual void CreateSkillPointer(const std::string& skillMainId, float skillDistance, float effectRange1,
                                  float effectRange2);
  // Shows the indicator and grows its attack range from nothing.
  virtual void Show();
  // Follows an aim point.
  virtual void ChangeTra(engine::Vector3) {}
  // Whether the caster is within the kind's limit of the point.
  virtual bool isInRange(engine::Vector3) { return false; }
  virtual void AlphaChangeTrue() {}
  virtual void AlphaChangeFalse() {}
  virtual void DestroySelf();
  virtual void Hide();

  void Start() override { isCancel = false; }
  void OnDestroy() override;

 protected:
  // The kinds' common layout: the attack range at the origin, unrotated, of
  // scale (skillDistance, 1, skillDistance).
  void LayOutAttackRange();
  // The kinds' common part of Show.
  void ShowAttackRange();
  // Ground distance from the caster to the point at most limit; false
  // without a caster.
  bool Within(engine::Vector3 point, float limit) const;
};

}  // namespace OmbrelClient::Skills
