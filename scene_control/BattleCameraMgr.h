#pragma once
// BattleCameraMgr: the battle camera manager of the current scene, a
// behaviour of the battle scene; the last one to wake is the instance, none
// when the scene has none. The battle's start routine has it prepare the
// battle camera for the battle's scene. Main thread only.
//
// A least form: Instance, InitCamera and SetRoleObj, which record the scene
// it prepares for and the unit it follows. The battle camera itself
// (BattleCamera, its limits from the scene's map points, its motion) is still
// missing.
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::Battle {

class BattleCameraMgr : public engine::Behaviour {
 public:
  void Awake() override;

  // The woken manager of the current scene, or none.
  static engine::Ref<BattleCameraMgr> Instance();
  // Prepares the battle camera for the battle of the scene with that id.
  void InitCamera(const std::string& sceneId) { this->sceneId = sceneId; }

  // Follows the unit (the controlled hero); at once or by the camera's own
  // motion. Recorded only: the camera's motion is not built.
  void SetRoleObj(const engine::Ref<Character::Entity>& role, bool moveCameraImmediately) {
    roleObj = role;
    moveImmediately = moveCameraImmediately;
  }

  // The scene InitCamera last prepared the camera for; empty before.
  std::string sceneId;
  // The unit SetRoleObj last gave, and how.
  engine::Ref<Character::Entity> roleObj;
  bool moveImmediately = false;

 private:
  static std::weak_ptr<BattleCameraMgr>& minstance();
};

}  // namespace OmbrelClient::Battle
