#pragma once
// Transform: position, rotation and scale of a scene object, and its place in
// the hierarchy (parent and ordered children). Main thread only. Every member
// throws MissingReferenceException once the transform is destroyed.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/WeakLink.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

struct Matrix4x4;

class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  // Hierarchy.
  Ref<Transform> parent() const;
  Transform* parentRaw() const {
    RequireAlive();
    return parent_.get();
  }
  void set_parent(Transform* p) { SetParent(p, true); }
  void SetParent(Transform* p, bool worldPositionStays = true);
  // A destroyed parent, or an object being destroyed on either side, throws
  // MissingReferenceException and changes nothing.
  void SetParent(const Ref<Transform>& p, bool worldPositionStays = true) { SetParent(p.raw(), worldPositionStays); }
  Ref<Transform> root() const;
  int childCount() const {
    RequireAlive();
    if (detachedChildren_) DropDetached();
    return static_cast<int>(children_.size());
  }
  Ref<Transform> GetChild(int index) const;  // ArgumentOutOfRangeException past the end
  Transform* GetChildRaw(int index) const;
  // A direct child by name, or a "/"-separated path below this transform;
  // inactive children are found too.
  Ref<Transform> Find(std::string_view path) const;
  bool IsChildOf(const Transform* parent) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // Local and world placement.
  Vector3 localPosition() const {
    RequireAlive();
    return localPosition_;
  }
  void set_localPosition(Vector3 v);
  Quaternion localRotation() const {
    RequireAlive();
    return localRotation_;
  }
  void set_localRotation(Quaternion q);
  Vector3 localScale() const {
    RequireAlive();
    return localScale_;
  }
  void set_localScale(Vector3 v);
  Vector3 localEulerAngles() const;
  void set_localEulerAngles(Vector3 e);

  Vector3 position() const {
    RequireAlive();
    const Transform* p = parent_.get();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
  }
  void set_position(Vector3 v);
  Quaternion rotation() const {
    RequireAlive();
    const Transform* p = parent_.get();
    return p ? p->rotation() * localRotation_ : localRotation_;
  }
  void set_rotation(Quaternion q);
  Vector3 eulerAngles() const;
  void set_eulerAngles(Vector3 e);
  Vector3 lossyScale() const {
    RequireAlive();
    const Transform* p = parent_.get();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
  }

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const;
  Vector3 InverseTransformDirection(Vector3 d) const;
  Vector3 TransformVector(Vector3 v) const;
  Vector3 InverseTransformVector(Vector3 v) const;

  enum class Space { World, Self };
  void Translate(Vector3 delta, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3(0, 1, 0));
  void LookAt(const Transform& target) { LookAt(target.position()); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  // A count that every change of this transform's own placement (local
  // position, rotation, scale) or of its parent raises; a placement read from
  // a chain whose every level has the transform and the stamp it had is the
  // placement read then (engine use: the physics world keeps placed shapes).
  uint64_t changeStamp() const { return changes_; }
  // A count that every change of any transform's placement or parent on this
  // thread raises, and the making and the end of any transform: while it
  // stands, every chain of transforms and every placement is as it was
  // (engine use: a shape kept at this count needs no walk of its chain).
  // Transforms live on the main thread, so one count per thread covers them.
  static uint64_t anyChangeStamp() { return anyChanges_; }

 private:
  friend class GameObject;
  friend class SceneSystem;
  friend class ObjectCloner;
  // The parent without the destroyed check (engine use).
  Transform* parentLink() const { return parent_.get(); }
  WeakLink<Transform> parent_;
  std::vector<std::shared_ptr<GameObject>> children_;
  // Children destroyed by a running destruction batch and not yet erased from
  // children_ (see SceneSystem::Destroy); the hierarchy members erase them first.
  mutable uint32_t detachedChildren_ = 0;
  void DropDetached() const;
  void Changed() {
    ++changes_;
    ++anyChanges_;
  }
  uint64_t changes_ = 0;
  static thread_local constinit uint64_t anyChanges_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{0, 0, 0, 1};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace engine

#define ENGINE_SCENE_TRANSFORM_COMPLETE
#include "engine/scene/SceneTemplates.h"
