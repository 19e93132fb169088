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
// looked up, never walked: its order is not observable). Every radar tick
// looks up each collider it found, so the table is an open-addressed hash
// over one packed array of slots: a lookup hashes the id and mostly reads the
// one slot it lands on (linear probing; the table is kept at most half full,
// and an erase shifts the run behind it back, so no slot is ever a tombstone).
struct DetectablesPart : EngineContext::Part {
  struct Slot {
    int32_t id = 0;
    bool used = false;
    std::weak_ptr<DetectableObject> detectable;
  };
  std::vector<Slot> slots;  // empty, or a power of two in size
  size_t count = 0;

  size_t Home(int32_t id) const {
    // Fibonacci hashing of the id's bits; the mask keeps the low bits of the product's top half.
    const uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32) & (slots.size() - 1);
  }
  // The slot of the id, or null.
  Slot* Find(int32_t id) {
    if (slots.empty()) return nullptr;
    for (size_t at = Home(id);; at = (at + 1) & (slots.size() - 1)) {
      Slot& s = slots[at];
      if (!s.used) return nullptr;
      if (s.id == id) return &s;
    }
  }
  void Set(int32_t id, std::weak_ptr<DetectableObject> d) {
    if (Slot* s = Find(id)) {
      s->detectable = std::move(d);
      return;
    }
    if ((count + 1) * 2 > slots.size()) Grow();
    Place(Slot{id, true, std::move(d)});
    ++count;
  }
  // Empties the id's slot and moves the entries of the run behind it that
  // belong at or before it back into the gap.
  void Erase(Slot* s) {
    const size_t mask = slots.size() - 1;
    size_t gap = static_cast<size_t>(s - slots.data());
    slots[gap] = Slot{};
    --count;
    for (size_t at = (gap + 1) & mask; slots[at].used; at = (at + 1) & mask) {
      const size_t home = Home(slots[at].id);
      // The entry stays when its home lies cyclically in (gap, at].
      const bool stays = gap <= at ? (gap < home && home <= at) : (gap < home || home <= at);
      if (stays) continue;
      slots[gap] = std::move(slots[at]);
      slots[at] = Slot{};
      gap = at;
    }
  }

 private:
  void Place(Slot&& slot) {
    size_t at = Home(slot.id);
    while (slots[at].used) at = (at + 1) & (slots.size() - 1);
    slots[at] = std::move(slot);
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots);
    slots.clear();
    slots.resize(old.empty() ? 64 : old.size() * 2);
    for (auto& s : old)
      if (s.used) Place(std::move(s));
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
    for (int32_t id : colliderIds_)
      if (auto* slot = part->Find(id); slot && slot->detectable.lock().get() == this) part->Erase(slot);
  colliderIds_.clear();
}

Ref<DetectableObject> DetectableObject::ForCollider(int32_t colliderInstanceId) {
  auto* slot = Table().Find(colliderInstanceId);
  if (!slot) return Ref<DetectableObject>();
  Ref<DetectableObject> d(slot->detectable.lock());
  if (!d) return Ref<DetectableObject>();
  return d;
}

size_t DetectableObject::RegisteredCount() { return Table().count; }

}  // namespace engine::steer
