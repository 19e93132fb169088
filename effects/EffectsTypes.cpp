#include <memory>

#include "actions/ActionManager.h"
#include "effects/AddBuffAction.h"
#include "effects/BuffManager.h"
#include "effects/HighEffManager.h"
#include "effects/Registration.h"
#include "effects/RemoveBuffAction.h"
#include "effects/StartBuffAction.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/UnitComponentCreators.h"
#include "units/UnitComponentKeys.h"

namespace OmbrelClient::Character {

namespace {

using Unit = ActionManager::Unit;

ActionManager::ActionPtr MakeAddBuff(const std::string& buff_id, int32_t skill_level, const Unit& targetUnit,
                                     const Unit& casterUnit, bool IsC2P) {
  auto action = BaseAction::CreateAction<AddBuffAction>();
  action->buffId = buff_id;
  action->skill_level = skill_level;
  action->targetUnit = targetUnit;
  action->action_unit = casterUnit;
  action->is_c2p = IsC2P;
  action->Play();
  return action;
}

ActionManager::ActionPtr MakeStartBuff(const std::string& buff_id, int32_t skill_level, const Unit& actionUnit,
                                       bool IsC2P) {
  auto action = BaseAction::CreateAction<StartBuffAction>();
  action->buffId = buff_id;
  action->skill_level = skill_level;
  action->action_unit = actionUnit;
  action->is_c2p = IsC2P;
  action->Play();
  return action;
}

ActionManager::ActionPtr MakeRemoveBuff(const std::string& buff_id, const Unit& targetUnit, const Unit& casterUnit,
                                        int32_t reduce_layers, bool IsC2P) {
  auto action = BaseAction::CreateAction<RemoveBuffAction>();
  action->buffId = buff_id;
  action->targetUnit = targetUnit;
  action->action_unit = casterUnit;
  action->reduce_layers = reduce_layers;
  action->is_c2p = IsC2P;
  action->Play();
  return action;
}

}  // namespace

void RegisterEffectsTypes() {
  // Buffs: the unit's buff manager and the factory's three buff actions.
  UnitComponentCreators::Register<UnitKeys::BuffManager>([](Entity& unit) {
    if (auto* f = unit.FacadeUnitComponentManager()) f->AddUnitComponent<BuffManager>();
  });
  // High effects: the unit's high-effect manager, kept as Entity::highEffManager.
  UnitComponentCreators::Register<UnitKeys::HighEffManager>([](Entity& unit) {
    if (auto* f = unit.FacadeUnitComponentManager()) unit.highEffManager = f->AddUnitComponent<HighEffManager>();
  });
  ActionManager::RegisterBuffActionMakers({&MakeAddBuff, &MakeStartBuff, &MakeRemoveBuff});
}

}  // namespace OmbrelClient::Character
