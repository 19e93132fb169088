#pragma once
// CameraRoot: the holder through which native code reaches the current
// scene's cameras. The behaviour sits on the scene's "CameraRoot" object; the
// last one to wake is the instance. GetCamera asks the Lua camera registry
// (CameraRoot.GetCamera(kind)) and answers its first result when that is a
// camera, none otherwise; callers use the answer at once. The battle camera
// rig's root node is a template field. Main thread only; a missing instance
// is logged as an error and answered with none.
#include <cstdint>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"
#include "scene_control/CameraType.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace OmbrelClient::Battle {

class CameraRoot : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> battleCameraRoot;

  void Awake() override;

  // The instance of the current scene; none (logged) while there is none.
  static engine::Ref<CameraRoot> Instance();
  // The camera of a CameraType kind, or none.
  static engine::Ref<engine::Camera> GetCamera(int32_t type);
  engine::Ref<engine::Transform> GetBattleCameraRoot() const { return battleCameraRoot; }
  // Does nothing (kept for the scripts that name it).
  void Destroy() {}

 private:
  static std::weak_ptr<CameraRoot>& minstance();
};

}  // namespace OmbrelClient::Battle
