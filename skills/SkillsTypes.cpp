#include <memory>

#include "engine/base/TypeRegistry.h"
#include "skills/DestroySpellTimed.h"
#include "skills/HeroAttackController.h"
#include "skills/Registration.h"
#include "skills/SkillManager.h"
#include "skills/SpellMono.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/UnitComponentCreators.h"
#include "units/UnitComponentKeys.h"

namespace OmbrelClient {

// Registers the skill subsystem's component types (after the core's MobaMono),
// the makers of the skill components a unit's create chain names, and the
// makers of the skill-phase actions that the action factory creates.
void RegisterSkillsTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Class<SpellMono, MobaMono>("SpellMono");
  TypeRegistry::Class<DestroySpellTimed, SpellMono>("DestroySpellTimed");

  using Character::Entity;
  using Character::UnitComponentCreators;
  namespace Keys = Character::UnitKeys;
  UnitComponentCreators::Register<Keys::SkillManager>(
      [](Entity& unit) { unit.set_skillManager(std::make_shared<Skills::SkillManager>()); });
  UnitComponentCreators::Register<Keys::HeroAttackController>([](Entity& unit) {
    unit.atkController = unit.FacadeUnitComponentManager()->AddUnitComponent<Skills::HeroAttackController>();
  });
}

}  // namespace OmbrelClient
