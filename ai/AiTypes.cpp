/*
 * Registers the creators that give a unit its move controller and its AI manager, then the sensing
 * types.
 */
#include <memory>

#include "ai/AIManager.h"
#include "ai/MoveController.h"
#include "ai/Registration.h"
#include "units/Entity.h"
#include "units/UnitComponentCreators.h"
#include "units/UnitComponentKeys.h"

namespace OmbrelClient {

void RegisterAiTypes() {
  using Character::Entity;
  using Character::UnitComponentCreators;
  namespace Keys = Character::UnitKeys;
  UnitComponentCreators::Register<Keys::MoveController>([](Entity& unit) {
    auto move = std::make_shared<AI::MoveController>();
    // Only a CommonEntity supplies this flag; other units keep the controller's default. It is
    // copied first because the move below empties the pointer.
    if (auto* common = dynamic_cast<Character::CommonEntity*>(&unit)) move->isMovingEntity = common->isMovingEntity;
    unit.set_moveController(std::move(move));
  });
  UnitComponentCreators::Register<Keys::AIManager>(
      [](Entity& unit) { unit.set_aiManager(std::make_shared<AI::AIManager>()); });
  RegisterAiSenseTypes();
}

}  // namespace OmbrelClient
