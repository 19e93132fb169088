#pragma once
// QuillonBaseHud: keeps a UI element over a world marker (QuillonHudTarget)
// that another camera (`modelCamera`) sees: after every frame's updates the
// marker's position plus `offset` is projected with that camera and brought
// back through the UI camera (the window root's), flat at z 0. Without a
// target or either camera it stays where it is. QuillonBloodHud adds a
// health sprite that nothing fills. Main thread only.
#include "engine/base/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class Transform;
class UISprite;
}  // namespace engine

class QuillonHudTarget : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> cacheTransform;
  void Awake() override;
};

class QuillonBaseHud : public engine::Behaviour {
 public:
  engine::Ref<QuillonHudTarget> target;
  engine::Ref<engine::Transform> cacheTransform;
  engine::Ref<engine::Camera> modelCamera;
  engine::Ref<engine::Camera> uiCamera;
  engine::Vector2 offset;

  void SetHudTarget(const engine::Ref<QuillonHudTarget>& t) { target = t; }
  void SetParam(const engine::Ref<QuillonHudTarget>& t, const engine::Ref<engine::Camera>& camera) {
    target = t;
    modelCamera = camera;
  }
  void SetOffset(float x, float y) { offset = engine::Vector2(x, y); }

  void Awake() override;
  void LateUpdate() override;
};

class QuillonBloodHud : public QuillonBaseHud {
 public:
  engine::Ref<engine::UISprite> spriteBlood;
  void SetHpPercent() {}
};
