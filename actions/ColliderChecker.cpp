/*
 * Builds trigger shapes on the node, or on a child object for sectors, and tracks the objects that
 * touch them. CreateCollider chooses the shape and AddCollider builds it. Trigger messages arrive
 * by collider; OnTriggerEnter and OnTriggerExit turn them into objects and pass these to
 * OnColliderEnter and OnColliderExit, which update hitColliders and run the callbacks. Entries and
 * exits are ignored while isActiveCollider is false, so it must be on before the first contact
 * that should count.
 */
#include "actions/ColliderChecker.h"

#include <algorithm>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshFilter.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "resources/ResourceManager.h"
#include "units/TagManager.h"

namespace OmbrelClient::Character {

namespace {

template <class T>
engine::Ref<T> Reuse(engine::GameObject& go) {
  auto c = go.GetComponent<T>();
  return c ? c : go.AddComponent<T>();
}

// The sector template of an opening angle, by resource id; empty for other angles.
std::string SectorTemplate(float angle) {
  // Exact comparison works because these whole numbers have exact float values: 90 gives
  // "Sector90", while 90.5 gives an empty id and AddSector then builds nothing.
  for (int a : {20, 30, 45, 60, 90, 120, 180})
    if (angle == static_cast<float>(a)) return "Sector" + std::to_string(a);
  return {};
}

}  // namespace

void ColliderChecker::CreateCollider(int32_t rangeType, float r1, float r2, float r3) {
  effectRangeType = rangeType;
  effectRange1 = r1, effectRange2 = r2, effectRange3 = r3;
  // Objects listed for an earlier request are dropped without an exit callback.
  hitColliders.clear();
  switch (rangeType) {
    case 1: AddCollider(DamageColliderType::BoxCollider, r1, r2, r3); break;
    case 2: AddCollider(DamageColliderType::SphereCollider, r1, r2, r3); break;
    case 3: AddCollider(DamageColliderType::SectorCollider, r1, r2, r3); break;
    // Builds the same sphere as type 2, since the sphere case does not use its third value.
    case 4: AddCollider(DamageColliderType::SphereCollider, r1, r2, r1); break;
    default: break;  // all map, self collider and the rest: no shape
  }
}

void ColliderChecker::AddCollider(DamageColliderType type, float p1, float p2, float p3) {
  engine::GameObject* go = gameObject();
  if (!go) return;
  switch (type) {
    case DamageColliderType::CapsuleCollider: {
      auto c = Reuse<engine::CapsuleCollider>(*go);
      c->radius = p1, c->height = p2, c->isTrigger = true;
      break;
    }
    case DamageColliderType::SphereCollider: {
      auto c = Reuse<engine::SphereCollider>(*go);
      // The second value moves the centre forward: radius 3 with offset 2 covers z from -1 to 5 on
      // the node's axis.
      c->radius = p1, c->center = engine::Vector3(0, 0, p2), c->isTrigger = true;
      break;
    }
    case DamageColliderType::BoxCollider: {
      // From the node p1 forward, p2 wide and p3 high.
      auto c = Reuse<engine::BoxCollider>(*go);
      // The centre is shifted by half the depth and half the height, so the box starts at the
      // node: 4, 2, 3 spans z 0 to 4, x -1 to 1 and y 0 to 3.
      c->center = engine::Vector3(0, p3 / 2, p1 / 2), c->size = engine::Vector3(p2, p3, p1), c->isTrigger = true;
      break;
    }
    case DamageColliderType::SectorCollider:
      AddSector(p1, p2);
      break;
    case DamageColliderType::SelfCollider:
      break;
  }
}

void ColliderChecker::AddSector(float radius, float angle) {
  const std::string id = SectorTemplate(angle);
  if (id.empty()) return;
  auto tpl = Resource::ResourceManager::Load<engine::GameObject>(id);
  if (!tpl) return;
  auto sector = engine::Instantiate(tpl, engine::Vector3::zero, engine::Quaternion::identity);
  engine::Transform* t = sector->transform();
  t->SetParent(transform(), true);
  t->set_localPosition(engine::Vector3::zero);
  // The radius scales the two axes the mesh lies in; the third, which becomes the height after the
  // turn below, is fixed at 5.
  t->set_localScale(engine::Vector3(radius, radius, 5));
  // The mesh lies in its x-y plane, opening toward +y: turned so that it opens
  // forward and stands up along the node's height.
  t->set_rotation(engine::Quaternion::Euler(-90, 180, 0));
  auto collider = Reuse<engine::MeshCollider>(*sector);
  auto filter = sector->GetComponent<engine::MeshFilter>();
  if (collider && filter && filter->sharedMesh) {
    collider->sharedMesh = filter->sharedMesh;
    collider->convex = true;
    collider->isTrigger = true;
  }
}

void ColliderChecker::OnTriggerEnter(const engine::Ref<engine::Collider>& other) {
  if (!isActiveCollider || !other) return;
  auto obj = other->gameObjectRef();
  // OnColliderEnter makes this test too, but it is needed here to keep other objects out of
  // entered_.
  if (!TagManager::IsAttackTarget(obj.get())) return;
  // Keyed by collider, so a unit with two colliders has two entries and each exit finds its own.
  entered_[other.raw()] = obj;
  OnColliderEnter(obj);
}

void ColliderChecker::OnTriggerExit(const engine::Ref<engine::Collider>& other) {
  // Tests raw() because a reference to a destroyed collider reads as empty while its pointer still
  // serves as the key.
  if (!isActiveCollider || !other.raw()) return;
  // A collider gone with its object leaves as the object it entered with.
  engine::Ref<engine::GameObject> obj;
  if (auto it = entered_.find(other.raw()); it != entered_.end()) {
    obj = it->second;
    entered_.erase(it);
  } else if (other) {
    // Reached by a live collider with no recorded entry, such as one that entered while the
    // checker was off; its exit is still reported.
    obj = other->gameObjectRef();
  }
  if (!obj.raw()) return;
  OnColliderExit(obj);
}

void ColliderChecker::OnColliderEnter(const engine::Ref<engine::GameObject>& colliderObject) {
  if (!isActiveCollider || !TagManager::IsAttackTarget(colliderObject.get())) return;
  if (std::find(hitColliders.begin(), hitColliders.end(), colliderObject) == hitColliders.end())
    hitColliders.push_back(colliderObject);
  OnColliderEnterCallback.Invoke(colliderObject);
}

void ColliderChecker::OnColliderExit(const engine::Ref<engine::GameObject>& colliderObject) {
  if (!isActiveCollider) return;
  // When an object has two colliders, the first exit takes it off the list; the second finds
  // nothing to erase but still runs the callback.
  if (auto it = std::find(hitColliders.begin(), hitColliders.end(), colliderObject); it != hitColliders.end())
    hitColliders.erase(it);
  OnColliderExitCallback.Invoke(colliderObject);
}

void ColliderChecker::OnDestroy() {
  OnColliderEnterCallback.Clear();
  hitColliders.clear();
  entered_.clear();
  // With the flag off, a late trigger message returns at the first test and reaches neither
  // callback.
  isActiveCollider = false;
}

}  // namespace OmbrelClient::Character
