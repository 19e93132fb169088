#pragma once
// BaseSkillAction: the base of the actions of one skill phase. Its play step
// looks up the skill record; the concrete phase then runs doAction. Damage
// relayed by its performs becomes a skill-damage notice (OnSkillDamage), and
// each perform's end and its own end a skill-end notice (OnSkillEnd); its
// own end comes after its teardown has cleared both callbacks, so only a
// replacement of OnSkillEnd hears it. AddBuff applies the buffs the skill
// record lists for a phase, AddHighEff its high effects. Made by the factory;
// main thread only.
#include <memory>
#include <optional>
#include <string>

#include "actions/CompositeAction.h"
#include "config_data/SkillDataKey.h"
#include "config_data/SkillTypes.h"
#include "engine/math/Vector3.h"
#include "units/EntityList.h"

namespace OmbrelClient::Core::Model {
class PerformData;
class SkillData;
}  // namespace OmbrelClient::Core::Model

namespace OmbrelClient::Character {

class BasePerformAction;

class BaseSkillAction : public CompositeAction {
 public:
  using SkillDamageCallback = ActionCallback<const std::shared_ptr<BaseSkillAction>&, const EntityListRef&>;

  SkillDataKey skillKey{""};
  EntityListRef targetEntity;
  std::optional<engine::Vector3> targetPosition;
  std::shared_ptr<Core::Model::PerformData> data;  // never filled by the base
  std::shared_ptr<Core::Model::SkillData> skillData;
  SkillDamageCallback OnSkillDamageCallback;
  ActionCallback<const std::shared_ptr<BaseSkillAction>&> OnSkillEndCallback;
  void LetGo() override;

  bool useCollider() const override;
  virtual void doAction() = 0;
  virtual void OnDamage(const std::shared_ptr<BaseAction>& action, const EntityListRef& targets);
  virtual void OnDamageEnd(const std::shared_ptr<BaseAction>& action);
  virtual void OnSkillDamage(const std::shared_ptr<BaseSkillAction>& action, const EntityListRef& targets);
  virtual void OnSkillEnd(const std::shared_ptr<BaseSkillAction>& action);

  // Wires a perform this phase played: its damage and its end come here; then
  // adds it as a sub-action. A none perform is ignored.
  void AdoptPerform(const std::shared_ptr<BasePerformAction>& perform);

  // The record's high effects of the phase: Start and Init on the acting
  // unit, Hit on each live target, ids outer and targets inner, at the
  // record's level, the acting unit as caster, with the skill point. In test
  // mode the player's initiative skills use the test list on hit.
  void AddHighEff(const SkillDataKey& skill_key, Core::Model::SkillPhrase trigger, const EntityListRef& targets,
                  const std::optional<engine::Vector3>& skillPosition);
  // The record's buffs of the phase: Start and Init on the acting unit, Hit
  // on each live target, ids outer and targets inner, at the key's level.
  // In test mode the player's initiative skills use the test list on hit.
  void AddBuff(const SkillDataKey& skill_key, Core::Model::SkillPhrase trigger, const EntityListRef& targets);
  // The unit's high-effect manager adds the effect (AddHighEffect_PreHandler);
  // nothing for a unit without one. Defined in effects/, beside the manager.
  static void AddUnitHighEffect(const engine::Ref<Entity>& unit, const std::string& higheff_id, int32_t skill_level,
                                const engine::Ref<Entity>& caster, const std::optional<engine::Vector3>& skillPosition);

  void OnPlay() override;
  void OnDestroy() override;

 protected:
  void OnActionEnd() override;
  std::shared_ptr<BaseSkillAction> skillSelf() { return std::static_pointer_cast<BaseSkillAction>(self()); }
};

}  // namespace OmbrelClient::Character
