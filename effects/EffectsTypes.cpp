#include <memory>

#include "effects/BuffManager.h"
#include "effects/HighEffManager.h"
#include "effects/Registration.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/UnitComponentCreators.h"
#include "units/UnitComponentKeys.h"

namespace OmbrelClient::Character {

void RegisterEffectsTypes() {
  // Buffs: the unit's buff manager (the factory's buff creators are in BuffCreators.cpp).
  UnitComponentCreators::Register<UnitKeys::BuffManager>([](Entity& unit) {
    if (auto* f = unit.FacadeUnitComponentManager()) f->AddUnitComponent<BuffManager>();
  });
  // High effects: the unit's high-effect manager, kept as Entity::highEffManager.
  UnitComponentCreators::Register<UnitKeys::HighEffManager>([](Entity& unit) {
    if (auto* f = unit.FacadeUnitComponentManager()) unit.highEffManager = f->AddUnitComponent<HighEffManager>();
  });
}

}  // namespace OmbrelClient::Character
