#include "engine/steer/DetectableObject.h"

#include <algorithm>
#include <vector>

#include "engine/base/EngineContext.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::steer {

namespace {
// Collider instance id -> the detectable registered for it, per engine (only
// looked up, never walked: its order is not observable). The ids are kept
// sorted in a vector of their own, beside the detectables at the same index:
// every radar tick looks up each collider it found, and a binary search over
// packed ids touches far less memory than hash buckets and nodes. Instance ids
// grow with every new object, so a registration mostly appends.
struct DetectablesPart : EngineContext::Part {
  std::vector<int32_t> ids;
  std::vector<std::weak_ptr<DetectableObject>> detectables;

  // The index of the id, or of where it would go.
  size_t Place(int32_t id) const {
    return static_cast<size_t>(std::lower_bound(ids.begin(), ids.end(), id) - ids.begin());
  }
  bool Has(size_t at, int32_t id) const { return at < ids.size() && ids[at] == id; }
  void Set(int32_t id, std::weak_ptr<DetectableObject> d) {
    const size_t at = Place(id);
    if (Has(at, id)) {
      detectables[at] = std::move(d);
      return;
    }
    ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(at), id);
    detectables.insert(detectables.begin() + static_cast<std::ptrdiff_t>(at), std::move(d));
  }
  void Erase(size_t at) {
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
    detectables.erase(detectables.begin() + static_cast<std::ptrdiff_t>(at));
  }
};
DetectablesPart& Table() { return EngineContext::Of<DetectablesPart>("DetectableObjects"); }
}  // namespace

Vector3 DetectableObject::Position() const {
  auto* t = transform();
  return t ? t->TransformPoint(center) : center;
}

float DetectableObject::ScaledRadius() const {
  auto* t = transform();
  if (!t) return radius;
  const Vector3 s = t->lossyScale();
  return radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

void DetectableObject::OnEnable() {
  auto* go = gameObject();
  if (!go) return;
  for (const auto& c : go->GetComponentsInChildren<Collider>(true)) RegisterCollider(c);
}

void DetectableObject::OnDestroy() { Unregister(); }

void DetectableObject::RegisterCollider(const Ref<Collider>& collider) {
  if (!collider.raw()) return;
  const int32_t id = collider.raw()->GetInstanceID();
  Table().Set(id, std::static_pointer_cast<DetectableObject>(shared_from_this()));
  if (std::find(colliderIds_.begin(), colliderIds_.end(), id) == colliderIds_.end()) colliderIds_.push_back(id);
}

void DetectableObject::Unregister() {
  auto* context = EngineContext::Current();
  auto* part = context ? context->Find<DetectablesPart>() : nullptr;
  if (part)
    for (int32_t id : colliderIds_) {
      const size_t at = part->Place(id);
      if (part->Has(at, id) && part->detectables[at].lock().get() == this) part->Erase(at);
    }
  colliderIds_.clear();
}

Ref<DetectableObject> DetectableObject::ForCollider(int32_t colliderInstanceId) {
  auto& table = Table();
  const size_t at = table.Place(colliderInstanceId);
  if (!table.Has(at, colliderInstanceId)) return Ref<DetectableObject>();
  Ref<DetectableObject> d(table.detectables[at].lock());
  if (!d) return Ref<DetectableObject>();
  return d;
}

size_t DetectableObject::RegisteredCount() { return Table().ids.size(); }

}  // namespace engine::steer
