#include "ai/NavgationMeshAgent.h"

#include <algorithm>
#include <string>

#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

using Core::Model::SkillInterruptType;
using Message::EntityMessageManager;
using Message::EntityMessageType;

namespace {
engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }
// A search toward a marker this near the unit changes nothing.
constexpr float kNoSearchDistance = 0.2f;
}  // namespace

void NavgationMeshAgent::OnInit() {
  NavTarget();
  mIsMoving = false;
  mNavgationState = NavgationState::None;  // set directly: no message
}

void NavgationMeshAgent::OnStop() {
  ReleaseHeldPoint();
  StopMove();
  SetNavgationState(NavgationState::StopPath);
}

void NavgationMeshAgent::OnDeath(const Unit&) { OnStop(); }

void NavgationMeshAgent::OnExit() {
  ReleaseHeldPoint();
  SetNavgationState(NavgationState::StopPath);
  if (marker_) engine::Destroy(marker_);
  marker_ = engine::Ref<engine::GameObject>();
  mtarget.reset();
}

void NavgationMeshAgent::ReleaseHeldPoint() {
  Unit held(mtarget.lock());
  if (auto owner = self(); held && owner) held->ReleaseArroundPoint(owner);
}

engine::Ref<engine::Transform> NavgationMeshAgent::NavTarget() {
  // Made on first use, and again when it went with a followed unit's object.
  auto owner = self();
  if (!marker_ && owner && owner->gameObject()) {
    marker_ = engine::GameObject::Create(std::to_string(owner->unique_id) + owner->gameObject()->name() + "_target");
    marker_->transform()->set_position(owner->transform()->position());
  }
  return marker_ ? engine::Ref<engine::Transform>(marker_->transform()) : engine::Ref<engine::Transform>();
}

engine::Vector3 NavgationMeshAgent::TargetPosition() {
  return marker_ ? marker_->transform()->position() : engine::Vector3{};
}

void NavgationMeshAgent::SetNavgationState(NavgationState s) {
  if (s == mNavgationState) return;
  mNavgationState = s;
  auto owner = self();
  const int32_t id = owner ? owner->unique_id : 0;
  if (s == NavgationState::SearchPath) {
    mIsMoving = true;
    if (owner) owner->InterruptAction(SkillInterruptType::Initiative);
    EntityMessageManager::SendMsg(static_cast<int32_t>(EntityMessageType::Entity_Move_Start), id,
                                  engine::Variant(TargetPosition()));
  } else if (s == NavgationState::StopPath) {
    mIsMoving = false;
    if (owner) owner->PlayAnim(AnimationType::Move, false);
    EntityMessageManager::SendMsg(static_cast<int32_t>(EntityMessageType::Entity_Move_End), id, engine::Variant());
  }
}

void NavgationMeshAgent::SetTarget(const Unit& value) {
  Unit previous(mtarget.lock());
  auto owner = self();
  auto t = NavTarget();
  if (!value) {
    if (t) t->SetParent(static_cast<engine::Transform*>(nullptr), true);
    if (previous && owner) previous->ReleaseArroundPoint(owner);
    mtarget.reset();
    return;
  }
  if (!t) return;
  if (previous && owner && previous.raw() != value.raw()) previous->ReleaseArroundPoint(owner);
  mtarget = value.shared();
  t->SetParent(value->transform(), false);
  t->set_localPosition({0, 0, 0});
  t->set_localRotation(engine::Quaternion::identity);
}

engine::Ref<engine::Transform> NavgationMeshAgent::AssignNavTarget(const Unit& target, DistanceToTargetType kind) {
  Unit followed(mtarget.lock());
  auto t = NavTarget();
  if (!followed || !t || !target || !target->isLive()) return engine::Ref<engine::Transform>();
  const engine::Vector3 at = followed->transform()->position();
  engine::Vector3 pos = target->transform()->position();
  if (kind == DistanceToTargetType::NearByTarget) {
    auto offset = followed->GetNearestPointOffset(self());
    pos = offset ? at + *offset : at;
    offset_ = pos - at;
  } else {
    offset_ = {};
  }
  t->set_position(pos);
  return t;
}

void NavgationMeshAgent::MoveToTarget(const Unit& target, float stop_distance, DistanceToTargetType kind) {
  auto owner = self();
  if (!owner || !owner->isLive() || !NavTarget() || !target) return;
  SetTarget(target);
  kind_ = kind;
  AssignNavTarget(target, kind);
  Search(kind == DistanceToTargetType::NearByTarget ? 0.0f : stop_distance);
}

void NavgationMeshAgent::MoveToPoint(std::optional<engine::Vector3> point, float stop_distance) {
  auto owner = self();
  auto t = NavTarget();
  if (!owner || !owner->isLive() || !t || !point) return;
  SetTarget(Unit());
  t->set_position(*point);
  offset_ = {};
  Search(stop_distance <= 0.1f ? 0.1f : stop_distance);
}

void NavgationMeshAgent::Search(float stop) {
  auto owner = self();
  if (!owner || !owner->transform()) return;
  if (Flat(TargetPosition() - owner->transform()->position()).magnitude() <= kNoSearchDistance) return;
  stop_ = stop;
  SetNavgationState(NavgationState::SearchPath);
}

void NavgationMeshAgent::StopMove() {
  if (mIsMoving) SetNavgationState(NavgationState::StopPath);
}

bool NavgationMeshAgent::CheckReached() {
  auto owner = self();
  if (!mIsMoving || !owner || !owner->transform()) return false;
  return Flat(TargetPosition() - owner->transform()->position()).magnitude() <= stop_ + 1e-4f;
}

void NavgationMeshAgent::OnUpdate(float deltaTime) {
  const int32_t frame = engine::Time::frameCount();
  if (frame == steppedFrame_) return;  // the registry's second call in the frame
  steppedFrame_ = frame;
  Step(deltaTime);
}

void NavgationMeshAgent::Step(float deltaTime) {
  if (!mIsMoving) return;  // before taking the owner: the common case costs nothing
  auto owner = self();
  if (!owner || !owner->transform()) return;
  Unit followed(mtarget.lock());
  if (!owner->CanMove() || !marker_ || (!followed && marker_->transform()->parent())) {
    StopMove();  // may not move, or the followed unit is gone
    return;
  }
  if (followed) marker_->transform()->set_position(followed->transform()->position() + offset_);
  if (CheckReached()) {
    StopMove();
    return;
  }
  owner->PlayAnim(AnimationType::Move, true);
  if (!rotAndMove_) return;
  engine::Transform* node = owner->transform();
  const engine::Vector3 way = Flat(TargetPosition() - node->position());
  const float distance = way.magnitude();
  const engine::Vector3 dir = way.normalized();
  const engine::Vector3 motion = dir * std::min(owner->move_speed() * deltaTime, distance - stop_);
  node->set_rotation(engine::Quaternion::LookRotation(dir));
  if (auto cc = owner->mcharacterController; cc && cc->enabled()) cc->Move(motion);
  else node->set_position(node->position() + motion);
}

}  // namespace OmbrelClient::AI
