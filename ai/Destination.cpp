/*
 * Hands out standing places around a centre node and records who holds which. AddPoint turns a
 * reach into a ring number, looks for the claim already made for that ring, and otherwise searches
 * outward, making rings as it gets to them. Both nearest-point getters go through AddPoint, so
 * asking for a place also claims it, and ReleasePoint needs a reach of the same ring to give it
 * back. Slots store offsets to which the centre's present position is added at use, so they travel
 * with the centre. The manager half keeps one shared Destination per node in the client's context.
 */
#include "ai/Destination.h"

#include <algorithm>
#include <cmath>

#include "ai/DestinationManager.h"
#include "ai/MemoryRecord.h"
#include "core/context/ClientContext.h"
#include "engine/base/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

// The centre is held weakly, so a Destination does not keep its node alive; once the node is gone,
// GetCurrentPoint gives the zero vector.
Destination::Destination(const engine::Ref<engine::Transform>& center, ArroundPointType kind)
    : mCenterOfTarget(center.shared()), mArroundPointType(kind) {}

Destination::Destination(const engine::Ref<engine::Transform>& center, ArroundPointType kind, int32_t targetCount,
                         float param1, float param2, float param3)
    : Destination(center, kind) {
  SetParam(kind, targetCount, param1, param2, param3);
}

// Rings and claims survive a change of centre: the same offsets are then measured from the new
// node.
void Destination::SetTarget(const engine::Ref<engine::Transform>& target) {
  if (GetTarget().raw() != target.raw()) mCenterOfTarget = target.shared();
}

void Destination::SetTargetPoint(engine::Vector3 point) {
  if (auto c = GetTarget(); c && c->position() != point) c->set_position(point);
}

DestinationParam* Destination::FindEmptyPoint(int32_t circleIndex) {
  auto it = mPoints.find(circleIndex);
  if (it == mPoints.end()) return nullptr;
  for (auto& p : it->second)
    if (!p.isTakeup) return &p;
  return nullptr;
}

engine::Vector3 Destination::CalculateTargetPoint(const engine::Ref<engine::Transform>& target,
                                                  const DestinationParam& slot) {
  return (target ? target->position() : engine::Vector3{}) + slot.positionOffset;
}

engine::Vector3 Destination::GetRandomPosition(engine::Vector3 point) const {
  return DestinationManager::GetRandomPosition(point, randomRadius, randomAllowedAxes);
}

void Destination::GetRandomMovement(const engine::Ref<engine::Transform>& target, TargetMovement& movement) const {
  movement.position = GetRandomPosition(target ? target->position() : engine::Vector3{});
}

// The kind passed here picks the fields to change, while GetArroundRadius goes by the kind given
// at construction. Rings already made keep their slot count and offsets; new values show only in
// rings made later.
void Destination::SetParam(ArroundPointType kind, int32_t targetCount, float param1, float param2, float param3) {
  if (kind == ArroundPointType::Rect) {
    // Rect values are cut to whole numbers before the test: 2.9 counts as 2, and 0.9 becomes 0 and
    // leaves the old value.
    if (static_cast<int32_t>(param1) >= 1) rectRow = static_cast<int32_t>(param1);
    if (static_cast<int32_t>(param2) >= 1) rectColum = static_cast<int32_t>(param2);
    if (static_cast<int32_t>(param3) >= 1) rectStep = static_cast<float>(static_cast<int32_t>(param3));
    mTargetCount = rectRow * rectColum;
  } else if (kind == ArroundPointType::Circle) {
    if (param1 > 0) circleRadius = param1;
    if (param2 > 0) circleAngle = param2;
    // Taken as it is: with zero or less, new rings have no slots, and a search that meets only
    // such rings ends in null.
    mTargetCount = targetCount;
  }
}

float Destination::GetArroundRadius() const {
  switch (mArroundPointType) {
    case ArroundPointType::Rect: return rectStep;
    case ArroundPointType::Circle: return circleRadius;
    default: return 0;
  }
}

engine::Vector3 Destination::GetCurrentPoint() const {
  engine::Ref<engine::Transform> c(mCenterOfTarget.lock());
  return c ? c->position() : engine::Vector3{};
}

const std::vector<DestinationParam>* Destination::Ring(int32_t circleIndex) const {
  auto it = mPoints.find(circleIndex);
  return it == mPoints.end() ? nullptr : &it->second;
}

int32_t Destination::GetCircleIndex(float distance, int32_t startCircleIndex) const {
  // A reach that is no number, or rings of no width, would never end the count.
  if (!std::isfinite(distance) || !(circleRadius > 0)) return startCircleIndex;
  // Start near the answer, then count in single precision as the rule does.
  const double guess = std::floor((static_cast<double>(distance) - 1) / circleRadius) - 1;
  // The clamp comes before the cast because a huge reach would not fit an int32_t. The guess is
  // set low since the loop can only count up. For reach 2 and radius 0.1 it starts at ring 8;
  // rings 8, 9 and 10 leave 1.2, 1.1 and exactly 1, ring 11 leaves 0.9, so the answer is 11.
  int32_t i = std::max<int32_t>(startCircleIndex, static_cast<int32_t>(std::clamp(guess, 0.0, double{kMaxRing})));
  while (i < kMaxRing && !(distance - circleRadius * static_cast<float>(i) < 1)) ++i;
  return i;
}

// Tests the slot where it lies now, so one that passed earlier may fail after the centre has
// moved. The owner must not be null; AddPoint checks that before it searches.
bool Destination::IsPointWalkable(const Unit& owner, const DestinationParam& slot) const {
  return owner->IsPointWalkable(GetCurrentPoint() + slot.positionOffset);
}

std::vector<DestinationParam>& Destination::AddNewCircle(int32_t circleIndex, engine::Vector3 customForward) {
  std::vector<DestinationParam> ring;
  for (int32_t i = 0; i < mTargetCount; ++i) {
    DestinationParam p;
    p.circleIndex = circleIndex;
    p.nodeIndex = i;
    p.angleOffset = circleAngle * static_cast<float>(i);
    // The offset is fixed in world directions: a later turn of the centre does not turn the ring.
    // Ring 11 at radius 0.1 puts node 1 at 60 degrees, 1.1 from the centre.
    p.positionOffset = (engine::Quaternion::AngleAxis(p.angleOffset, engine::Vector3::up) * customForward) *
                       (static_cast<float>(circleIndex) * circleRadius);
    ring.push_back(p);
  }
  // Adding more rings to the map does not move this vector, so slot pointers handed out earlier
  // stay valid until the rings are cleared.
  return mPoints[circleIndex] = std::move(ring);
}

DestinationParam* Destination::FindExistPoint(const Unit& owner, int32_t circleIndex, int32_t unique_id) {
  auto it = mPoints.find(circleIndex);
  if (it == mPoints.end()) return nullptr;
  for (auto& p : it->second)
    if (p.takeupUID == unique_id) return IsPointWalkable(owner, p) ? &p : nullptr;
  return nullptr;
}

// Covers the same span of rings as FindNearestPoint, so a claim that spilled outward is found
// again. Comparing claimRing keeps one unit's claims for different reaches apart.
DestinationParam* Destination::FindClaim(int32_t circleIndex, int32_t unique_id) {
  for (int32_t ring = circleIndex; ring <= circleIndex + kOuterRings; ++ring) {
    auto it = mPoints.find(ring);
    if (it == mPoints.end()) continue;
    for (auto& p : it->second)
      if (p.isTakeup && p.takeupUID == unique_id && p.claimRing == circleIndex) return &p;
  }
  return nullptr;
}

// Stops at the first ring that has a free walkable slot, even if a ring farther out has one nearer
// to the owner. startCircleIndex bounds the search: from ring 1 it ends at ring 7.
DestinationParam* Destination::FindNearestPoint(const Unit& owner, int32_t circleIndex, int32_t startCircleIndex) {
  for (int32_t ring = circleIndex;; ++ring) {
    auto it = mPoints.find(ring);
    engine::Ref<engine::Transform> c(mCenterOfTarget.lock());
    auto& slots = it != mPoints.end() ? it->second : AddNewCircle(ring, c ? c->forward() : engine::Vector3{0, 0, 1});
    DestinationParam* best = nullptr;
    float bestDistance = 9999;
    const engine::Vector3 from = owner->transform() ? owner->transform()->position() : engine::Vector3{};
    for (auto& p : slots) {
      if (p.isTakeup) continue;
      const float d = engine::Vector3::Distance(from, GetCurrentPoint() + p.positionOffset);
      // Strictly less, so of two slots equally far the lower node wins, and a slot 9999 or more
      // away is not picked. Walkability is asked only of a slot that would become the best.
      if (d < bestDistance && IsPointWalkable(owner, p)) {
        best = &p;
        bestDistance = d;
      }
    }
    if (best) return best;
    // Node 0 is returned whether or not it is free or walkable, so the caller must look at its
    // holder before claiming it.
    if (ring - startCircleIndex >= kOuterRings) return slots.empty() ? nullptr : &slots[0];
  }
}

DestinationParam* Destination::AddPoint(const Unit& owner, float distance) {
  if (!owner) return nullptr;
  std::lock_guard lock(mLock);
  const int32_t ring = GetCircleIndex(distance, 1);
  const int32_t uid = owner->unique_id;
  // The slot this reach claimed before, on its ring or an outer one, while still walkable.
  if (auto* held = FindClaim(ring, uid)) {
    if (IsPointWalkable(owner, *held)) return held;
    *held = DestinationParam{held->circleIndex, held->nodeIndex, false, 0, held->angleOffset, held->positionOffset, 0};
  }
  DestinationParam* slot = FindNearestPoint(owner, ring, ring);
  // The last resort may be another's slot: stood on, not taken from its holder.
  if (slot && !(slot->isTakeup && slot->takeupUID != uid)) {
    slot->isTakeup = true;
    slot->takeupUID = uid;
    // Stores the ring searched for, not the one the slot lies on: a claim for ring 1 that lands on
    // ring 2 keeps 1 here, which is what FindClaim compares.
    slot->claimRing = ring;
  }
  return slot;
}

// The result is a world position for this moment only. To follow a moving centre, use the offset
// variant, which yields the same slot for the same reach while that slot stays walkable.
std::optional<engine::Vector3> Destination::GetNearestPoint(const Unit& owner, float distance) {
  auto* slot = AddPoint(owner, distance);
  return slot ? std::optional<engine::Vector3>(GetCurrentPoint() + slot->positionOffset) : std::nullopt;
}

std::optional<engine::Vector3> Destination::GetNearestPointOffset(const Unit& owner, float distance) {
  auto* slot = AddPoint(owner, distance);
  return slot ? std::optional<engine::Vector3>(slot->positionOffset) : std::nullopt;
}

void Destination::ReleasePoint(const Unit& owner, float distance) {
  if (!owner) return;
  // The ring is worked out afresh, so a change of circleRadius between claim and release can make
  // this miss the claim.
  const int32_t ring = GetCircleIndex(distance, 1);
  if (auto* held = FindClaim(ring, owner->unique_id)) {
    held->isTakeup = false;
    held->takeupUID = 0;
    held->claimRing = 0;
  }
}

// Takes the ring the slot lies on, whatever reach it was claimed for, and frees the first match
// only.
void Destination::RemovePoint(int32_t circleIndex, int32_t unique_id) {
  auto it = mPoints.find(circleIndex);
  if (it == mPoints.end()) return;
  for (auto& p : it->second)
    if (p.takeupUID == unique_id) {
      p.isTakeup = false;
      p.takeupUID = 0;
      p.claimRing = 0;
      return;
    }
}

// ---- manager

namespace {
// Keys compare by ownership, not by address, so an entry can still be found and erased after its
// node has died, and a new node at the same address does not inherit it.
struct DestinationManagerStatics : ClientContext::Part {
  std::map<std::weak_ptr<engine::Transform>, std::shared_ptr<Destination>,
           std::owner_less<std::weak_ptr<engine::Transform>>>
      destinations;
};
}  // namespace

DestinationManager::Map& DestinationManager::destinations() {
  return ClientContext::Of<DestinationManagerStatics>().destinations;
}

std::shared_ptr<Destination> DestinationManager::CreateDestination(const engine::Ref<engine::Transform>& target,
                                                                   ArroundPointType kind) {
  auto& m = destinations();
  std::erase_if(m, [](const auto& entry) { return entry.first.expired(); });  // nodes gone without an exit
  std::weak_ptr<engine::Transform> key = target.shared();
  if (auto it = m.find(key); it != m.end()) return it->second;
  auto d = std::make_shared<Destination>(target, kind);
  m.emplace(key, d);
  return d;
}

std::shared_ptr<Destination> DestinationManager::CreateDestination(const engine::Ref<engine::Transform>& target,
                                                                   ArroundPointType kind, int32_t count, float param1,
                                                                   float param2, float param3) {
  // A registered destination comes back unchanged; the kind, count and parameters of this call are
  // then ignored.
  if (auto d = GetDestination(target)) return d;
  auto d = std::make_shared<Destination>(target, kind, count, param1, param2, param3);
  destinations().emplace(std::weak_ptr<engine::Transform>(target.shared()), d);
  return d;
}

engine::Vector3 DestinationManager::GetRandomPosition(engine::Vector3 point, engine::Vector3 randomRadius,
                                                      engine::Vector3 randomAllowedAxes) {
  // With radius 3 and axes {1, 0, 1}, a draw of (0.5, 0.2, -0.4) becomes (1.5, 0, -1.2), so the
  // point keeps its height.
  const engine::Vector3 r = engine::Random::insideUnitSphere();
  return point + engine::Vector3::Scale(engine::Vector3::Scale(r, randomRadius), randomAllowedAxes);
}

std::shared_ptr<Destination> DestinationManager::GetDestination(const engine::Ref<engine::Transform>& target) {
  auto& m = destinations();
  auto it = m.find(std::weak_ptr<engine::Transform>(target.shared()));
  return it == m.end() ? nullptr : it->second;
}

// Drops only the registry's share: whoever still holds the pointer can go on using it, and the
// next creation for the node starts without the old claims.
void DestinationManager::RemoveDestination(const engine::Ref<engine::Transform>& target) {
  destinations().erase(std::weak_ptr<engine::Transform>(target.shared()));
}

}  // namespace OmbrelClient::AI
