#include "skills/Registration.h"

#include "engine/base/TypeRegistry.h"
#include "skills/DestroySpellTimed.h"
#include "skills/SpellMono.h"

namespace OmbrelClient {

// Registers the skill subsystem's component types (after the core's MobaMono).
void RegisterSkillsTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Class<SpellMono, MobaMono>("SpellMono");
  TypeRegistry::Class<DestroySpellTimed, SpellMono>("DestroySpellTimed");
}

}  // namespace OmbrelClient
