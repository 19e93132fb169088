/*
 * Implements small per-frame and trigger-driven behaviours for effect objects: following a
 * transform or bone, matching a widget's render queue, reporting trigger contact, attaching a
 * template copy, spinning and facing the camera. They are independent of each other and keep their
 * state in their own fields. References found or given earlier are tested before use, so a missing
 * one makes the step do nothing.
 */
#include "skills/EffectHelpers.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIWidget.h"
#include "units/Entity.h"

namespace OmbrelClient::Skills {

namespace {
// The first transform named `name` among t and its descendants, depth first.
engine::Transform* FindDeep(engine::Transform* t, const std::string& name) {
  if (!t) return nullptr;
  if (t->gameObject() && t->gameObject()->name() == name) return t;
  for (int i = 0; i < t->childCount(); ++i)
    if (engine::Transform* hit = FindDeep(t->GetChildRaw(i), name)) return hit;
  return nullptr;
}
}  // namespace

// ---- EffectFollowBehavior

void EffectFollowBehavior::Reset() {
  isActive = false;
  offset = engine::Vector3{0, 0, 0};
}

// Places the effect at once instead of waiting for Update: a target at (1, 0, 0) with offset (0,
// 2, 0) puts it at (1, 2, 0). A null target is stored too, which stops the following because
// Update tests centerObject.
void EffectFollowBehavior::SetFollowObj(const engine::Ref<engine::Transform>& target, engine::Vector3 off) {
  centerObject = target;
  offset = off;
  if (!target) return;
  transform()->set_position(target->position() + offset);
  isActive = true;
}

void EffectFollowBehavior::Update() {
  if (isActive && centerObject) transform()->set_position(centerObject->position() + offset);
}

// ---- EffectRotationHelper

void EffectRotationHelper::Update() {
  // The parent search repeats each frame until a unit is found. The bone is looked up only in that
  // same pass, so a bone absent then is not searched for again while the unit stays set.
  if (!unit) {
    unit = GetComponentInParent<Character::Entity>();
    if (!unit) return;
    const auto model = unit->mModel();
    engine::Transform* found = FindDeep(model.get(), boneName);
    bone = found ? engine::Ref<engine::Transform>(found) : engine::Ref<engine::Transform>();
  }
  if (!bone) return;
  engine::Transform* t = transform();
  t->set_position(bone->position());
  const engine::Vector3 b = bone->eulerAngles();
  // Only the chosen axis takes the bone's angle: with start (0, 30, 0), axis Y and a bone angle of
  // 45, the result is (0, 75, 0).
  switch (rotationAxis) {
    case RotationAxis::X: t->set_eulerAngles({start.x + b.x, start.y, start.z}); break;
    case RotationAxis::Y: t->set_eulerAngles({start.x, start.y + b.y, start.z}); break;
    case RotationAxis::Z: t->set_eulerAngles({start.x, start.y, start.z + b.z}); break;
  }
  t->set_localScale({1, 1, 1});
}

// ---- ControlParticle

void ControlParticle::CollectObjects() {
  // Cleared first so that no old renderers remain when there is no game object.
  renders.clear();
  if (engine::GameObject* go = gameObject()) renders = go->GetComponentsInChildren<engine::Renderer>(true);
}

void ControlParticle::SetWidget(const engine::Ref<engine::UIWidget>& w, int32_t offeset) {
  widget = w;
  rendererQOffset = offeset;
}

void ControlParticle::Start() {
  active = true;
  CollectObjects();
}

void ControlParticle::Update() {
  if (renders.empty() || !widget) return;
  // Recomputed each frame because the widget's queue can change: queue 3000 with offset 1 gives
  // 3001.
  const int32_t q = widget->drawCallRenderQueue() + rendererQOffset;
  if (q <= 0) return;
  for (const auto& r : renders)
    if (r)
      if (auto m = r->sharedMaterial()) m->renderQueue = q;
}

// ---- CheckTrigger

void CheckTrigger::OnTriggerEnter(const engine::Ref<engine::Collider>& other) {
  if (other && other->CompareTag("SkillPointer")) OnTrigger.Invoke(true);
}

void CheckTrigger::OnTriggerExit(const engine::Ref<engine::Collider>& other) {
  if (other && other->CompareTag("SkillPointer")) OnTrigger.Invoke(false);
}

// ---- AddEffect

void AddEffect::Start() {
  if (!mEffect) return;
  auto copy = engine::Instantiate(mEffect);
  engine::Transform* t = copy->transform();
  t->SetParent(transform(), false);
  // The copy is parented first, then given the template's local values, so they count relative to
  // this object.
  t->set_localPosition(mEffect->transform()->localPosition());
  t->set_localRotation(mEffect->transform()->localRotation());
  t->set_localScale(mEffect->transform()->localScale());
}

// ---- CProtate and BillBoard

void CProtate::Update() { transform()->Rotate(rotationVector * engine::Time::deltaTime()); }

void BillBoard::Start() { cameraToLookAt = engine::Camera::main(); }

void BillBoard::Update() {
  // The camera is looked up once in Start; if it is gone, the object keeps its last facing.
  if (cameraToLookAt && cameraToLookAt->transform())
    transform()->LookAt(cameraToLookAt->transform()->position(), engine::Vector3{0, 1, 0});
}

}  // namespace OmbrelClient::Skills
