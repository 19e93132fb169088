#include "units/Registration.h"

#include "engine/base/TypeRegistry.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

// The unit classes the engine creates by name or clones from templates.
void RegisterUnitsTypes() {
  engine::TypeRegistry::Class<Entity, MobaMono>("OmbrelClient.Character.Entity")
      .Field("unique_id", &Entity::unique_id)
      .Field("hero_id", &Entity::hero_id)
      .Field("npc_id", &Entity::npc_id)
      .Field("skin", &Entity::skin)
      .Field("job", &Entity::job)
      .Field("jinjie", &Entity::jinjie);
}

}  // namespace OmbrelClient::Character
