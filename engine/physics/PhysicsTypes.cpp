/*
 * Makes the physics components known to the type registry: each class is registered under its
 * engine name, with its base class and the members that can be reached by name. Plain values are
 * bound straight to the C++ member. The two mesh members go through a getter and a setter instead,
 * and the setter hands the incoming Variant to MeshOf to get a mesh from it.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/base/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshFilter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {
// A mesh field: the mesh object itself (clones share it), or its template form.
Ref<Mesh> MeshOf(const Variant& v) {
  if (v.isNull()) return Ref<Mesh>();
  // The reference is passed on without copying the mesh, so a vertex edited through one holder is
  // seen by every component that shares it.
  if (v.objectRef()) {
    auto mesh = v.as<Ref<Mesh>>();
    return mesh;
  }
  return Mesh::FromVariant(v);
}
}  // namespace

void RegisterPhysicsTypes() {
  // isTrigger is bound once, on Collider. The shapes below name Collider as their base and list
  // only their own members.
  TypeRegistry::Class<Collider, Component>("engine.Collider").Field("isTrigger", &Collider::isTrigger);
  TypeRegistry::Class<SphereCollider, Collider>("engine.SphereCollider")
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);
  TypeRegistry::Class<BoxCollider, Collider>("engine.BoxCollider")
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size);
  TypeRegistry::Class<CapsuleCollider, Collider>("engine.CapsuleCollider")
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
  TypeRegistry::Class<CharacterController, Collider>("engine.CharacterController")
      .Field("center", &CharacterController::center)
      .Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("skinWidth", &CharacterController::skinWidth);
  // The setter replaces the whole reference. A null Variant therefore clears the mesh, because
  // MeshOf turns it into an empty Ref.
  TypeRegistry::Class<MeshCollider, Collider>("engine.MeshCollider")
      .Field("convex", &MeshCollider::convex)
      .Property(
          "sharedMesh", [](const MeshCollider& c) { return Variant(c.sharedMesh); },
          [](MeshCollider& c, const Variant& v) { c.sharedMesh = MeshOf(v); });
  TypeRegistry::Class<MeshFilter, Component>("engine.MeshFilter")
      .Property(
          "sharedMesh", [](const MeshFilter& f) { return Variant(f.sharedMesh); },
          [](MeshFilter& f, const Variant& v) { f.sharedMesh = MeshOf(v); });
  TypeRegistry::Class<Rigidbody, Component>("engine.Rigidbody")
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("mass", &Rigidbody::mass);
}

}  // namespace engine
