#pragma once
// BasePerformAction: the base of every action that plays one perform record
// (the perform dispatch and the concrete performs). Its play step looks up
// the skill and perform records; concrete performs then run doAction. It
// relays the damage its sub-actions report, with itself as the source, to
// OnDamageCallback, and its own end to OnDamageEndCallback (raised from the
// end notice, so destroying a perform always reaches it once). Made by the
// factory; main thread only. A missing perform record is logged and left to
// the concrete perform.
#include <memory>
#include <string>

#include "actions/CompositeAction.h"
#include "config_data/SkillDataKey.h"
#include "units/EntityList.h"

namespace OmbrelClient::Core::Model {
class PerformData;
class SkillData;
}  // namespace OmbrelClient::Core::Model

namespace OmbrelClient::Character {

class BasePerformAction : public CompositeAction {
 public:
  using DamageCallback = ActionCallback<const std::shared_ptr<BaseAction>&, const EntityListRef&>;

  SkillDataKey skillKey{""};
  std::string performId;
  std::shared_ptr<Core::Model::PerformData> data;
  std::shared_ptr<Core::Model::SkillData> skillData;
  DamageCallback OnDamageCallback;
  ActionCallback<const std::shared_ptr<BaseAction>&> OnDamageEndCallback;
  void LetGo() override;

  // A damage volume may be made: a skill record that hits (hit_trigger_type
  // not 0), a perform record that uses one, and a master action.
  bool useCollider() const override;
  virtual void doAction() = 0;
  virtual void OnDamage(const std::shared_ptr<BaseAction>& action, const EntityListRef& targets);
  virtual void OnDamageEnd(const std::shared_ptr<BaseAction>& action);

  // The handler a concrete perform hooks into a sub-action's damage notice.
  DamageCallback::Handler DamageRelay();
  ActionCallback<const std::shared_ptr<BaseAction>&>::Handler DamageEndRelay();

  void OnPlay() override;
  void OnDestroy() override;

 protected:
  void OnActionEnd() override;
  // A projectile's start: its node takes the effect's place in the scene (the
  // effect's parent and local placement, its world placement without a
  // parent) and carries the effect at zero offset; without an effect the node
  // stands at the caster's centre facing the caster's forward direction.
  void PlaceAtEffectOrCaster(const std::shared_ptr<BaseAction>& effect);
};

// The perform-and-skill test shared by both bases.
bool UsesDamageCollider(const BaseAction& action, const Core::Model::SkillData* skill,
                        const Core::Model::PerformData* perform);

}  // namespace OmbrelClient::Character
