#include "ai/Destination.h"

#include "ai/DestinationManager.h"
#include "core/context/ClientContext.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

Destination::Destination(const engine::Ref<engine::Transform>& center, ArroundPointType kind)
    : mCenterOfTarget(center.shared()), mArroundPointType(kind) {}

void Destination::SetParam(ArroundPointType kind, int32_t targetCount, float param1, float param2, float param3) {
  if (kind == ArroundPointType::Rect) {
    if (static_cast<int32_t>(param1) >= 1) rectRow = static_cast<int32_t>(param1);
    if (static_cast<int32_t>(param2) >= 1) rectColum = static_cast<int32_t>(param2);
    if (static_cast<int32_t>(param3) >= 1) rectStep = static_cast<float>(static_cast<int32_t>(param3));
    mTargetCount = rectRow * rectColum;
  } else if (kind == ArroundPointType::Circle) {
    if (param1 > 0) circleRadius = param1;
    if (param2 > 0) circleAngle = param2;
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
  int32_t i = startCircleIndex;
  while (!(distance - circleRadius * static_cast<float>(i) < 1)) ++i;
  return i;
}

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
    p.positionOffset = (engine::Quaternion::AngleAxis(p.angleOffset, engine::Vector3::up) * customForward) *
                       (static_cast<float>(circleIndex) * circleRadius);
    ring.push_back(p);
  }
  return mPoints[circleIndex] = std::move(ring);
}

DestinationParam* Destination::FindExistPoint(const Unit& owner, int32_t circleIndex, int32_t unique_id) {
  auto it = mPoints.find(circleIndex);
  if (it == mPoints.end()) return nullptr;
  for (auto& p : it->second)
    if (p.takeupUID == unique_id) return IsPointWalkable(owner, p) ? &p : nullptr;
  return nullptr;
}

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
      if (d < bestDistance && IsPointWalkable(owner, p)) {
        best = &p;
        bestDistance = d;
      }
    }
    if (best) return best;
    if (ring - startCircleIndex >= 6) return slots.empty() ? nullptr : &slots[0];
  }
}

DestinationParam* Destination::AddPoint(const Unit& owner, float distance) {
  if (!owner) return nullptr;
  const int32_t ring = GetCircleIndex(distance, 1);
  const int32_t uid = owner->unique_id;
  if (auto* held = FindExistPoint(owner, ring, uid)) return held;
  DestinationParam* slot = FindNearestPoint(owner, ring, ring);
  if (slot) {
    slot->isTakeup = true;
    slot->takeupUID = uid;
  }
  return slot;
}

std::optional<engine::Vector3> Destination::GetNearestPoint(const Unit& owner, float distance) {
  auto* slot = AddPoint(owner, distance);
  return slot ? std::optional<engine::Vector3>(GetCurrentPoint() + slot->positionOffset) : std::nullopt;
}

std::optional<engine::Vector3> Destination::GetNearestPointOffset(const Unit& owner, float distance) {
  auto* slot = AddPoint(owner, distance);
  return slot ? std::optional<engine::Vector3>(slot->positionOffset) : std::nullopt;
}

void Destination::ReleasePoint(const Unit& owner, float distance) {
  if (owner) RemovePoint(GetCircleIndex(distance, 1), owner->unique_id);
}

void Destination::RemovePoint(int32_t circleIndex, int32_t unique_id) {
  auto it = mPoints.find(circleIndex);
  if (it == mPoints.end()) return;
  for (auto& p : it->second)
    if (p.takeupUID == unique_id) {
      p.isTakeup = false;
      p.takeupUID = 0;
      return;
    }
}

// ---- manager

namespace {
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

std::shared_ptr<Destination> DestinationManager::GetDestination(const engine::Ref<engine::Transform>& target) {
  auto& m = destinations();
  auto it = m.find(std::weak_ptr<engine::Transform>(target.shared()));
  return it == m.end() ? nullptr : it->second;
}

void DestinationManager::RemoveDestination(const engine::Ref<engine::Transform>& target) {
  destinations().erase(std::weak_ptr<engine::Transform>(target.shared()));
}

}  // namespace OmbrelClient::AI
