#pragma once
// The unit's access to its animation component, for skills, actions, buffs
// and high effects: each operation forwards to the unit's AnimController and
// does nothing (false or 0 for the queries) when the unit or its component is
// missing. The component is looked up in the unit's registry on first use and
// cached; unit and component are held weakly, so a facade never keeps a
// destroyed unit alive or calls it. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/base/Ref.h"
#include "units/AnimationType.h"

namespace OmbrelClient::Character {

class Entity;
class AnimController;
class EntityFacadeForUnitComponentManager;

class EntityFacadeForAnimController {
 public:
  EntityFacadeForAnimController() = default;
  explicit EntityFacadeForAnimController(const engine::Ref<Entity>& entity);

  // The unit's component, looked up by type and cached; null without one.
  std::shared_ptr<AnimController> animController();
  // The unit's registry facade; null without a unit.
  EntityFacadeForUnitComponentManager* entityFacadeForUnitComponentManager() const;
  engine::Ref<Entity> entity() const;
  void set_entity(const engine::Ref<Entity>& entity);

  void PlayAnim(AnimationType type, bool state, int32_t index, bool mustLive);
  void ForceIdle();
  void ForceDeath();
  void ForceNormalized(float normalized);
  void SetAnimSpeed(float speed);
  void SetRawAnimSpeed(float speed, bool animatLock);
  void RevertAnimSpeed();
  void ResetAnimState();
  void ResetActionState();
  bool IsAnimInTransition();
  float Playtime();

 private:
  std::weak_ptr<Entity> m_entity;
  std::weak_ptr<AnimController> m_animController;
};

}  // namespace OmbrelClient::Character
