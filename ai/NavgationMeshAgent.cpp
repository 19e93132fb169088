#include "ai/NavgationMeshAgent.h"

#include <algorithm>
#include <string>

#include "core/EntityMessageManager.h"
#include "core/EntityMessageType.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

using Message::EntityMessageManager;
using Message::EntityMessageType;

namespace {
engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }
}  // namespace

void NavgationMeshAgent::OnInit() {
  NavTarget();
  mIsMoving = false;
  SetNavgationState(NavgationState::Prepared);
}

void NavgationMeshAgent::OnExit() {
  StopMove();
  if (marker_) engine::Destroy(marker_);
  marker_ = engine::Ref<engine::GameObject>();
  mtarget.reset();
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
  const NavgationState was = mNavgationState;
  mNavgationState = s;
  auto owner = self();
  const int32_t id = owner ? owner->unique_id : 0;
  if (s == NavgationState::SearchPath && was != NavgationState::SearchPath) {
    mIsMoving = true;
    EntityMessageManager::SendMsg(static_cast<int32_t>(EntityMessageType::Entity_Move_Start), id,
                                  engine::Variant(TargetPosition()));
  } else if (s == NavgationState::StopPath && was == NavgationState::SearchPath) {
    mIsMoving = false;
    EntityMessageManager::SendMsg(static_cast<int32_t>(EntityMessageType::Entity_Move_End), id, engine::Variant());
  }
}

engine::Ref<engine::Transform> NavgationMeshAgent::AssignNavTarget(const Unit& target, DistanceToTargetType) {
  auto t = NavTarget();
  if (!target || !t || !target->transform()) {
    mtarget.reset();
    return engine::Ref<engine::Transform>();
  }
  mtarget = target.shared();
  t->SetParent(target->transform(), false);
  t->set_localPosition({0, 0, 0});
  return t;
}

void NavgationMeshAgent::MoveToTarget(const Unit& target, float stop_distance, DistanceToTargetType kind) {
  if (!AssignNavTarget(target, kind)) return;
  kind_ = kind;
  stop_ = std::max(0.1f, stop_distance);
  SetNavgationState(NavgationState::SearchPath);
}

void NavgationMeshAgent::MoveToPoint(std::optional<engine::Vector3> point, float stop_distance) {
  auto t = NavTarget();
  if (!point || !t) return;
  mtarget.reset();
  t->SetParent(static_cast<engine::Transform*>(nullptr), false);
  t->set_position(*point);
  stop_ = std::max(0.1f, stop_distance);
  SetNavgationState(NavgationState::SearchPath);
}

void NavgationMeshAgent::StopMove() {
  if (mIsMoving) SetNavgationState(NavgationState::StopPath);
}

bool NavgationMeshAgent::CheckReached() {
  auto owner = self();
  if (!mIsMoving || !owner || !owner->transform()) return true;
  return Flat(TargetPosition() - owner->transform()->position()).magnitude() <= stop_;
}

void NavgationMeshAgent::OnUpdate(float deltaTime) {
  const int32_t frame = engine::Time::frameCount();
  if (frame == steppedFrame_) return;  // the registry's second call in the frame
  steppedFrame_ = frame;
  Step(deltaTime);
}

void NavgationMeshAgent::Step(float deltaTime) {
  auto owner = self();
  if (!mIsMoving || !owner || !owner->transform()) return;
  if (!marker_ || (mtarget.expired() && marker_->transform()->parent())) {
    StopMove();  // the followed unit is gone
    return;
  }
  engine::Transform* node = owner->transform();
  const engine::Vector3 way = Flat(TargetPosition() - node->position());
  const float distance = way.magnitude();
  if (distance <= stop_) {
    StopMove();
    return;
  }
  if (!rotAndMove_) return;
  const engine::Vector3 dir = way.normalized();
  const engine::Vector3 motion = dir * std::min(owner->move_speed() * deltaTime, distance - stop_);
  node->set_rotation(engine::Quaternion::LookRotation(dir));
  if (auto cc = owner->mcharacterController; cc && cc->enabled()) cc->Move(motion);
  else node->set_position(node->position() + motion);
}

}  // namespace OmbrelClient::AI
