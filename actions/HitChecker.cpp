/*
 * Builds the trigger shape for an effect's range type and forwards enter and exit events to its
 * callbacks while isActive is set. CreateCollider first drops a collider of another type, then
 * stores the new values and makes a box, a sphere or a sector.
 */
#include "actions/HitChecker.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "resources/ResourceManager.h"

namespace OmbrelClient::Character {

void HitChecker::CreateCollider() { CreateCollider(mEffectRangeType, effectRange1, effectRange2, effectRange3); }

void HitChecker::CreateCollider(int32_t type, float p1, float p2, float p3) {
  engine::GameObject* go = gameObject();
  if (!go) return;
  // A box or sphere sits on the checker's own object, so only the component is destroyed there;
  // destroying the object would take the checker with it.
  if (type != mEffectRangeType && mCollider.raw()) {
    // The shape of a sector lives on its own object.
    if (mCollider && mCollider->gameObject() != go) engine::Destroy(mCollider->gameObjectRef());
    else engine::Destroy(mCollider);
    mCollider.reset();
  }
  mEffectRangeType = type;
  effectRange1 = p1, effectRange2 = p2, effectRange3 = p3;
  // Any type outside 1 to 5 disables the checker, after a collider of the former type has been
  // dropped.
  if (type < 1 || type > 5) {
    isActive = enabled();
    set_enabled(false);
    return;
  }
  switch (type) {
    case 1: {
      auto box = go->GetComponent<engine::BoxCollider>();
      if (!box) box = go->AddComponent<engine::BoxCollider>();
      // The box starts at the object's origin and reaches forward: p1 = 6, p2 = 2, p3 = 4 gives z
      // 0 to 6, x -1 to 1 and y 0 to 4.
      box->center = engine::Vector3(0, p3 / 2, p1 / 2), box->size = engine::Vector3(p2, p3, p1), box->isTrigger = true;
      mCollider = box;
      break;
    }
    case 3: {
      std::string id;
      // Only these exact angles have a template name: 60 gives "Sector60", while 50 leaves the id
      // empty and no sector is made.
      for (int a : {20, 30, 45, 60, 90, 120, 180})
        if (p2 == static_cast<float>(a)) id = "Sector" + std::to_string(a);
      if (id.empty()) break;
      auto tpl = Resource::ResourceManager::Load<engine::GameObject>(id);
      if (!tpl) break;
      auto sector = engine::Instantiate(tpl, engine::Vector3::zero, engine::Quaternion::identity);
      sector->transform()->SetParent(transform(), true);
      sector->transform()->set_localPosition(engine::Vector3::zero);
      sector->transform()->set_localScale(engine::Vector3(p1, p1, 5));
      sector->transform()->set_rotation(engine::Quaternion::Euler(270, 0, 0));
      mCollider = sector->GetComponent<engine::Collider>();
      break;
    }
    // Type 5 is accepted but makes no collider, and the enabled state stays as it was.
    case 5:
      break;
    default: {  // 2 and 4
      auto sphere = go->GetComponent<engine::SphereCollider>();
      if (!sphere) sphere = go->AddComponent<engine::SphereCollider>();
      // p2 shifts the sphere forward: p1 = 3 and p2 = 2 cover z from -1 to 5.
      sphere->radius = p1, sphere->center = engine::Vector3(0, 0, p2), sphere->isTrigger = true;
      mCollider = sphere;
      break;
    }
  }
}

void HitChecker::EnableCollider(bool active) {
  isActive = enabled();
  set_enabled(active);
}

void HitChecker::OnTriggerEnter(const engine::Ref<engine::Collider>& other) {
  if (isActive) OnColliderEnterCallback.Invoke(other);
}

void HitChecker::OnTriggerExit(const engine::Ref<engine::Collider>& other) {
  if (isActive) OnColliderExitCallback.Invoke(other);
}

void HitChecker::OnDestroy() {
  OnColliderEnterCallback.Clear();
  OnColliderExitCallback.Clear();
  isActive = false;
}

}  // namespace OmbrelClient::Character
