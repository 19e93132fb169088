#pragma once
// HomeCameraMgr: the main-city drag camera manager of the current scene.
// Instance() is the manager that woke last while it lives, none otherwise;
// mhomeCamera is the camera it drives, which the battle's grey screen
// switches off. Main thread only.
//
// A least form: the instance and the camera field only. Still missing: the
// drag camera itself (its input, limits and motion) and the warning the
// manager logs when it is looked for and absent.
#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

namespace OmbrelClient::Battle {

class HomeCameraMgr : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> mhomeCamera;

  static engine::Ref<HomeCameraMgr> Instance();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace OmbrelClient::Battle
