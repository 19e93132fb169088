#pragma once
// Small behaviours of skill and effect templates, acting through the
// engine's callbacks of their objects (main thread only):
// - EffectFollowBehavior keeps the effect at a followed transform + offset
//   (world axes) once SetFollowObj gave it a target; waking and every trip
//   through the pool make it inactive with a zero offset.
// - EffectRotationHelper puts the effect on a bone (boneName, first match in
//   the unit's model and below) of the unit on its object or above, turned
//   to start plus the bone's world angle on the chosen axis, at scale 1. A
//   model without that bone leaves the effect where it is.
// - ControlParticle draws its renderers just above a UI widget: each frame
//   the widget's draw-call queue + rendererQOffset, when above 0, becomes the
//   render queue of every renderer's shared material.
// - CheckTrigger raises OnTrigger(true / false) when a collider tagged
//   "SkillPointer" enters or leaves its trigger.
// - AddEffect attaches a copy of its template before its first frame, with
//   the template's local placement.
// - CProtate spins its object by its speeds (degrees per second, own axes).
// - BillBoard faces the main camera (found before its first frame).
// - BoneAnchor marks a bone anchor of a unit's model.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "units/BoneAnchorType.h"

namespace engine {
class Camera;
class Collider;
class GameObject;
class Renderer;
class Transform;
class UIWidget;
}  // namespace engine

namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::Skills {

class EffectFollowBehavior : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> centerObject;
  engine::Vector3 offset;
  bool isActive = false;

  void SetFollowObj(const engine::Ref<engine::Transform>& target, engine::Vector3 offset);
  void Awake() override { Reset(); }
  void Update() override;
  void OnSpawned() { Reset(); }
  void OnDespawned() { Reset(); }

 private:
  void Reset();
};

class EffectRotationHelper : public engine::Behaviour {
 public:
  enum class RotationAxis : int32_t { X = 0, Y = 1, Z = 2 };
  RotationAxis rotationAxis = RotationAxis::Y;
  std::string boneName = "Bip001";
  engine::Ref<Character::Entity> unit;
  engine::Ref<engine::Transform> bone;
  engine::Vector3 start;

  void Update() override;
};

class ControlParticle : public engine::Behaviour {
 public:
  engine::Ref<engine::UIWidget> widget;
  std::vector<engine::Ref<engine::Renderer>> renders;
  int32_t rendererQOffset = 0;
  bool active = false;

  void CollectObjects();
  void SetWidget(const engine::Ref<engine::UIWidget>& widget, int32_t offeset);
  void Start() override;
  void Update() override;
  void OnDestroy() override { active = false; }
};

class CheckTrigger : public engine::Behaviour {
 public:
  using CallbackDelegateBool = engine::Delegate<void(bool)>;
  engine::Event<void(bool)> OnTrigger;

  void OnTriggerEnter(const engine::Ref<engine::Collider>& other);
  void OnTriggerExit(const engine::Ref<engine::Collider>& other);
};

class AddEffect : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> mEffect;
  void Start() override;
};

class CProtate : public engine::Behaviour {
 public:
  float rotationSpeedX = 0, rotationSpeedY = 90, rotationSpeedZ = 0;
  engine::Vector3 rotationVector;

  void Awake() override { rotationVector = {rotationSpeedX, rotationSpeedY, rotationSpeedZ}; }
  void Update() override;
};

class BillBoard : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> cameraToLookAt;
  void Start() override;
  void Update() override;
};

class BoneAnchor : public engine::Behaviour {
 public:
  Character::BoneAnchorType anchor_bone{};
};

}  // namespace OmbrelClient::Skills
