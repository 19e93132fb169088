/*
 * Keeps a local position, rotation and scale per transform and works out world values on demand by
 * walking the parent links, so no world value is stored that could go stale. World setters turn
 * their input into the parent's space and store the local result. A placement or parent change
 * must end in Changed(), which raises the counts that holders of kept placements compare. The
 * hierarchy is held from both sides, as a weak link up and an ordered list of shared objects down,
 * or the scene's root list for objects without a parent, and SetParent moves both together.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

thread_local constinit uint64_t Transform::anyChanges_ = 0;

// A transform made or gone may take or leave an address a kept chain names.
Transform::Transform() { ++anyChanges_; }
Transform::~Transform() { ++anyChanges_; }

Ref<Transform> Transform::parent() const {
  RequireAlive();
  return Ref<Transform>(parent_.lock());
}

Ref<Transform> Transform::root() const {
  RequireAlive();
  const Transform* t = this;
  while (Transform* p = t->parentRaw()) t = p;
  return Ref<Transform>(const_cast<Transform*>(t));
}

// Removes the detached entries in one pass and keeps the order of the rest: A, B, C with B
// detached becomes A, C. It is const because readers such as childCount() call it.
void Transform::DropDetached() const {
  // A detached child's parent link no longer names this transform; every other child's does.
  auto& list = const_cast<Transform*>(this)->children_;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const std::shared_ptr<GameObject>& c) {
                              return c->transform_->parent_.get() != this;
                            }),
             list.end());
  detachedChildren_ = 0;
}

Transform* Transform::GetChildRaw(int index) const {
  RequireAlive();
  // childCount() drops detached children first, so the test and the access below see the same
  // list.
  if (index < 0 || index >= childCount()) throw ArgumentOutOfRangeException("Transform child out of bounds");
  return children_[static_cast<size_t>(index)]->transform();
}

Ref<Transform> Transform::GetChild(int index) const {
  RequireAlive();
  return Ref<Transform>(GetChildRaw(index));
}

// Takes the first live match at each level and never goes back: with two children "a" of which
// only the second holds "b", "a/b" finds nothing. An empty path gives this transform, and ".."
// above a root gives null.
Ref<Transform> Transform::Find(std::string_view path) const {
  RequireAlive();
  const Transform* t = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // "arm/hand" gives "arm" and leaves "hand"; the last part leaves an empty path, which ends the
    // loop.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty parts are skipped, so "/a//b" reads as "a/b".
    if (part.empty()) continue;
    const Transform* next = nullptr;
    if (part == "..") {
      next = t->parentRaw();
    } else {
      for (auto& child : t->children_)
        if (!child->IsDestroyed() && child->name() == part) {
          next = child->transform();
          break;
        }
    }
    if (!next) return Ref<Transform>();
    t = next;
  }
  return Ref<Transform>(const_cast<Transform*>(t));
}

// A transform counts as a child of itself, which SetParent relies on to refuse a transform as its
// own parent. Null gives false.
bool Transform::IsChildOf(const Transform* parent) const {
  RequireAlive();
  for (const Transform* t = this; t; t = t->parentRaw())
    if (t == parent) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  RequireAlive();
  GameObject* go = gameObject();
  if (Transform* p = parentRaw()) {
    if (p->detachedChildren_) p->DropDetached();
    auto& list = p->children_;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].get() == go) return static_cast<int>(i);
  } else if (go && go->scene()) {
    auto& roots = go->scene()->roots();  // without destroyed roots still listed
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == go) return static_cast<int>(i);
  }
  // Also reached when the object is in no list, so 0 does not prove that it is listed first.
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  RequireAlive();
  Transform* p = parentRaw();
  // Only children are reordered; a root keeps its place in the scene.
  if (!p) return;
  if (p->detachedChildren_) p->DropDetached();
  auto& list = p->children_;
  GameObject* go = gameObject();
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == go; });
  if (it == list.end()) return;
  // Holds a share of the object while the list gives up its own.
  auto keep = *it;
  list.erase(it);
  // The limit is the size after the erase, so the index is the final place: in A, B, C, moving A
  // to 2 gives B, C, A, and 5 is clamped to 2.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, keep);
}

void Transform::SetAsLastSibling() {
  RequireAlive();
  Transform* p = parentRaw();
  // The size may still count this child and detached ones; the clamp in SetSiblingIndex brings it
  // down to the last place.
  if (p) SetSiblingIndex(static_cast<int>(p->children_.size()));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  RequireAlive();
  if (p) p->RequireAlive();  // a destroyed parent is refused, never read as "no parent"
  if (p == parentRaw()) return;
  // The checks that can refuse the move come before the first list is touched, so a refusal leaves
  // the hierarchy as it was.
  if (GameObject* self = owner()) self->RequireOpen("change its parent");
  if (p)
    if (GameObject* pgo = p->owner()) pgo->RequireOpen("take a new child");
  // A loop in the parent links would make every walk up the chain endless.
  if (p && p->IsChildOf(this)) {
    Debug::LogError("Cannot set the parent of a transform to one of its own children.");
    return;
  }
  // This share keeps the object alive between leaving the old list and entering the new one.
  auto go = gameObjectShared();
  if (!go) return;
  // Must be read before the parent link changes, since these values are computed through the
  // current chain.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();

  // Take the object out of its current place.
  Scene* oldScene = go->scene();
  if (Transform* old = parentRaw()) {
    auto& list = old->children_;
    list.erase(std::remove(list.begin(), list.end(), go), list.end());
  } else if (oldScene) {
    auto& roots = oldScene->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
  }

  if (p) {
    parent_ = std::static_pointer_cast<Transform>(p->shared_from_this());
    p->children_.push_back(go);
    GameObject* pgo = p->gameObject();
    go->SetSceneRecursive(pgo->scene());
  } else {
    parent_.reset();
    Scene* scene = oldScene;
    if (!scene) {
      // An object that was in no scene joins the active one; without a scene system it ends up in
      // no root list.
      if (auto* sys = SceneSystem::Current()) scene = &sys->activeScene();
    }
    go->SetSceneRecursive(scene);
    if (scene) scene->roots_.push_back(go);
  }

  if (worldPositionStays) {
    // The link already names the new parent, so the setters convert into its space.
    set_position(wp);
    set_rotation(wr);
    Vector3 ps = p ? p->lossyScale() : Vector3(1, 1, 1);
    // Undoes the product in lossyScale(): a world scale of 6 under a parent of 2 gives 3. An axis
    // the parent scales to 0 gets 0 instead of a division by zero.
    localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
  }
  // Needed even when the local values stay, because a new parent alone moves the object in the
  // world.
  Changed();
  go->Refresh();
}

void Transform::DetachChildren() {
  RequireAlive();
  if (detachedChildren_) DropDetached();
  // SetParent erases from children_, so the loop runs over a copy.
  auto children = children_;
  for (auto& c : children) c->transform()->SetParent(nullptr, true);
}

// ---- placement ----

void Transform::set_localPosition(Vector3 v) {
  RequireAlive();
  localPosition_ = v;
  Changed();
}
void Transform::set_localRotation(Quaternion q) {
  RequireAlive();
  localRotation_ = Quaternion::Normalize(q);
  Changed();
}
void Transform::set_localScale(Vector3 v) {
  RequireAlive();
  localScale_ = v;
  Changed();
}
Vector3 Transform::localEulerAngles() const {
  RequireAlive();
  return localRotation_.eulerAngles();
}
void Transform::set_localEulerAngles(Vector3 e) {
  RequireAlive();
  localRotation_ = Quaternion::Euler(e);
  Changed();
}

void Transform::set_position(Vector3 v) {
  RequireAlive();
  Transform* p = parentRaw();
  localPosition_ = p ? p->InverseTransformPoint(v) : v;
  Changed();
}

void Transform::set_rotation(Quaternion q) {
  RequireAlive();
  Transform* p = parentRaw();
  // World rotation is parent * local, so the parent's inverse goes on the left.
  localRotation_ = Quaternion::Normalize(p ? Quaternion::Inverse(p->rotation()) * q : q);
  Changed();
}

Vector3 Transform::eulerAngles() const {
  RequireAlive();
  return rotation().eulerAngles();
}
void Transform::set_eulerAngles(Vector3 e) {
  RequireAlive();
  set_rotation(Quaternion::Euler(e));
}

Vector3 Transform::forward() const {
  RequireAlive();
  return rotation() * Vector3(0, 0, 1);
}
Vector3 Transform::right() const {
  RequireAlive();
  return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
  RequireAlive();
  return rotation() * Vector3(0, 1, 0);
}

// Each level scales, rotates, then adds its position. With scale 2, no rotation and position (1,
// 0, 0), the point (3, 0, 0) becomes (7, 0, 0), which is the input for the parent.
Vector3 Transform::TransformPoint(Vector3 p) const {
  // Up the chain one level at a time (parentRaw checks each level).
  for (const Transform* t = this; t; t = t->parentRaw())
    p = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, p);
  return p;
}

// Recursion undoes the topmost level first, then each level subtracts, rotates back and divides: 7
// - 1 = 6, 6 / 2 = 3. An axis of scale 0 has no inverse and gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  RequireAlive();
  Transform* parent = parentRaw();
  Vector3 local = parent ? parent->InverseTransformPoint(p) : p;
  Vector3 v = Quaternion::Inverse(localRotation_) * (local - localPosition_);
  return Vector3(localScale_.x != 0 ? v.x / localScale_.x : 0, localScale_.y != 0 ? v.y / localScale_.y : 0,
                 localScale_.z != 0 ? v.z / localScale_.z : 0);
}

// Applies rotation only, so scale does not change the length; TransformVector applies scale as
// well, and both leave position out.
Vector3 Transform::TransformDirection(Vector3 d) const {
  RequireAlive();
  return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(Vector3 d) const {
  RequireAlive();
  return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(Vector3 v) const {
  RequireAlive();
  Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
  Transform* parent = parentRaw();
  return parent ? parent->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
  RequireAlive();
  Transform* parent = parentRaw();
  Vector3 local = parent ? parent->InverseTransformVector(v) : v;
  Vector3 r = Quaternion::Inverse(localRotation_) * local;
  return Vector3(localScale_.x != 0 ? r.x / localScale_.x : 0, localScale_.y != 0 ? r.y / localScale_.y : 0,
                 localScale_.z != 0 ? r.z / localScale_.z : 0);
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
  RequireAlive();
  // For Self the delta is turned but not scaled, so it is a world distance along the transform's
  // own axes.
  if (relativeTo == Space::World) set_position(position() + delta);
  else set_position(position() + TransformDirection(delta));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
  RequireAlive();
  Quaternion q = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self) {
    // A factor on the right turns about the transform's own axes, one on the left about the
    // world's.
    localRotation_ = Quaternion::Normalize(localRotation_ * q);
    Changed();
  } else {
    set_rotation(q * rotation());
  }
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  RequireAlive();
  Vector3 dir = worldPosition - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (dir.sqrMagnitude() < 1e-12f) return;
  set_rotation(Quaternion::LookRotation(dir, worldUp));
}

Matrix4x4 Transform::localToWorldMatrix() const {
  RequireAlive();
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  Transform* parent = parentRaw();
  // The parent's matrix stands on the left, so the local step applies to a point first, as in
  // TransformPoint.
  return parent ? parent->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  RequireAlive();
  return localToWorldMatrix().inverse();
}

}  // namespace engine
