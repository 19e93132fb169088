// The unit's effect delegation (declared with the unit in units/Entity.h),
// defined above the unit model beside the effect list it reaches: the unit's
// effect manager starts the perform's effect; none without one.
#include "actions/EffectManager.h"
#include "units/Entity.h"
#include "units/UnitComponentKeys.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::Character {

std::shared_ptr<BaseAction> Entity::StartEffect(const std::string& performid) {
  if (!mUnitComponentManager) return nullptr;
  auto effects = std::dynamic_pointer_cast<EffectManager>(mUnitComponentManager->FindByKey<UnitKeys::EffectManager>());
  return effects ? effects->StartEffect(performid) : nullptr;
}

}  // namespace OmbrelClient::Character
