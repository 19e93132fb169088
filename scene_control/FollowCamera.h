#pragma once
// FollowCamera: records the scene's main camera when it starts; its relative
// position and rotation are scene data that nothing reads. Main thread only.
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

namespace ZozaZador::Navgation {

class FollowCamera : public engine::Behaviour {
 public:
  engine::Vector3 relativePosition;
  engine::Vector3 relativeRotation;
  engine::Ref<engine::Camera> mainCamera;

  void Start() override { mainCamera = engine::Camera::main(); }
};

}  // namespace ZozaZador::Navgation
