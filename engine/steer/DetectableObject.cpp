#include "engine/steer/DetectableObject.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/EngineContext.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::steer {

namespace {
// Collider instance id -> the detectable registered for it, per engine
// (only looked up, never walked: its order is not observable).
struct DetectablesPart : EngineContext::Part {
  std::unordered_map<int32_t, std::weak_ptr<DetectableObject>> byCollider;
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
  Table().byCollider[id] = std::static_pointer_cast<DetectableObject>(shared_from_this());
  if (std::find(colliderIds_.begin(), colliderIds_.end(), id) == colliderIds_.end()) colliderIds_.push_back(id);
}

void DetectableObject::Unregister() {
  auto* context = EngineContext::Current();
  auto* part = context ? context->Find<DetectablesPart>() : nullptr;
  if (part)
    for (int32_t id : colliderIds_) {
      auto it = part->byCollider.find(id);
      if (it != part->byCollider.end() && it->second.lock().get() == this) part->byCollider.erase(it);
    }
  colliderIds_.clear();
}

Ref<DetectableObject> DetectableObject::ForCollider(int32_t colliderInstanceId) {
  auto& table = Table().byCollider;
  auto it = table.find(colliderInstanceId);
  if (it == table.end()) return Ref<DetectableObject>();
  Ref<DetectableObject> d(it->second.lock());
  if (!d) return Ref<DetectableObject>();
  return d;
}

size_t DetectableObject::RegisteredCount() { return Table().byCollider.size(); }

}  // namespace engine::steer
