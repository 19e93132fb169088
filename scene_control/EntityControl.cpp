// The unit's touch control: the controller component and the player switch
// (declared with the unit in units/Entity.h, defined here beside the control).
#include "scene_control/ScreenController.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace OmbrelClient::Character {

const std::shared_ptr<UnitController>& Entity::unitController() {
  return m_facadeUnitComponentManager ? m_facadeUnitComponentManager->Cache(mUnitController) : mUnitController;
}

void Entity::set_unitController(std::shared_ptr<UnitController> value) {
  if (m_facadeUnitComponentManager) m_facadeUnitComponentManager->Assign(mUnitController, std::move(value));
}

void Entity::set_controllerType(int32_t value) {
  if (_controllerType != 0 && _controllerType == value) return;
  if (unitController()) set_unitController(nullptr);
  if (value == 1) {
    set_unitController(std::make_shared<ScreenController>());
    if (mUnitController) mUnitController->OnInit();
  }
  _controllerType = value;
}

void Entity::SetPlayer(bool isplayer) {
  set_tag(isplayer ? "Player" : "Hero");
  set_controllerType(isplayer ? 1 : 0);
}

}  // namespace OmbrelClient::Character
