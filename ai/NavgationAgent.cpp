/*
 * Turns move commands into a placed marker and a call to the onSearchPath hook, and turns state
 * changes into animation and bus messages. Both public move commands first run set_mTarget, which
 * parents the marker and frees the slot held around an earlier unit, then position the marker and
 * search toward it. The table shared through targetList holds the markers by object name, so
 * creation and destruction must keep it in step with each agent's own mNavTarget. A derived agent
 * reports progress back through SetNavgationState, which sends the start and end messages.
 */
#include "ai/NavgationAgent.h"

#include <string>
#include <vector>

#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/context/ClientContext.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

using Core::Model::SkillInterruptType;
using Message::EntityMessageManager;
using Message::EntityMessageType;

namespace {
// NavgationAgent's type-wide table, one per client.
struct NavgationAgentStatics : ClientContext::Part {
  std::map<std::string, engine::Ref<engine::Transform>> targetList;
};
}  // namespace

std::map<std::string, engine::Ref<engine::Transform>>& NavgationAgent::targetList() {
  return ClientContext::Of<NavgationAgentStatics>().targetList;
}

void NavgationAgent::ClearAllNavTargets() {
  auto& list = targetList();
  // Taken out first: a marker's destruction must not find itself in the table.
  std::vector<engine::Ref<engine::Transform>> markers;
  for (auto& [name, t] : list) markers.push_back(t);
  list.clear();
  for (auto& t : markers)
    if (t && t->gameObject()) engine::Destroy(t->gameObjectRef());
}

// ---- marker

void NavgationAgent::AddNavTarget(engine::Transform*, const std::string& childName) {
  auto& list = targetList();
  // A live marker already listed under this name is adopted as it stands, neither moved nor
  // reparented. An entry whose object has gone falls through and is overwritten below.
  if (auto it = list.find(childName); it != list.end() && it->second) {
    mNavTarget = it->second;
    return;
  }
  auto owner = self();
  auto go = engine::GameObject::Create(childName);
  auto parent = mNavTargets();
  if (parent) go->transform()->SetParent(parent, true);
  if (owner && owner->transform()) go->transform()->set_position(owner->transform()->position());
  mNavTarget = engine::Ref<engine::Transform>(go->transform());
  list[childName] = mNavTarget;
}

void NavgationAgent::CreateNavTarget() {
  auto owner = self();
  if (!owner || !owner->gameObject()) return;
  const auto parent = mNavTargets();
  // The unique id keeps units made from the same template apart: id 41 on an object named Hero
  // gives "41Hero_target".
  AddNavTarget(parent.raw(), std::to_string(owner->unique_id) + owner->gameObject()->name() + "_target");
}

void NavgationAgent::DestroyNavTarget() {
  auto& list = targetList();
  if (mNavTarget && mNavTarget->gameObject()) {
    // The object's name doubles as its table key, so it has to be read, and the entry erased,
    // before the object is destroyed.
    if (auto it = list.find(mNavTarget->gameObject()->name()); it != list.end()) list.erase(it);
    engine::Destroy(mNavTarget->gameObjectRef());
  }
  mNavTarget = engine::Ref<engine::Transform>();
}

engine::Transform* NavgationAgent::Marker() {
  if (!mNavTarget) CreateNavTarget();
  return mNavTarget ? mNavTarget.raw() : nullptr;
}

engine::Vector3 NavgationAgent::TargetPosition() const {
  return mNavTarget ? mNavTarget->position() : engine::Vector3{};
}

// ---- states

void NavgationAgent::SetNavgationState(NavgationState s) {
  // Entering the current state again does nothing, so a second search during a move sends no
  // second start message and a repeated stop sends no second end.
  if (s == mNavgationState) return;
  mNavgationState = s;
  auto owner = self();
  const int32_t id = owner ? owner->unique_id : 0;
  if (s == NavgationState::StopPath) {
    // Cleared before SyncMoveState, which passes this flag on to the animation.
    mIsMoving = false;
    SyncMoveState();
    EntityMessageManager::SendMsg(static_cast<int32_t>(EntityMessageType::Entity_Move_End), id, engine::Variant());
  } else if (s == NavgationState::SearchPath) {
    mIsMoving = true;
    if (owner) owner->InterruptAction(SkillInterruptType::Initiative);
    EntityMessageManager::SendMsg(static_cast<int32_t>(EntityMessageType::Entity_Move_Start), id,
                                  engine::Variant(TargetPosition()));
  }
}

void NavgationAgent::SyncMoveState() {
  if (auto owner = self()) owner->PlayAnim(AnimationType::Move, mIsMoving);
}

void NavgationAgent::SyncTargetPoint() {
  Unit followed(mtarget.lock());
  // The marker is a child of the followed unit and would swing around it when the unit turns.
  // Setting the world position again from the stored offset keeps it on the same side.
  if (followed && followed->transform() && mNavTarget)
    mNavTarget->set_position(followed->transform()->position() + mNavTargetOffset);
}

// ---- targets

void NavgationAgent::ReleaseHeldPoint() {
  Unit held(mtarget.lock());
  if (auto owner = self(); held && owner) held->ReleaseArroundPoint(owner);
}

void NavgationAgent::set_mTarget(const Unit& value) {
  auto owner = self();
  if (!value) {
    if (mNavTarget) {
      // The world position is kept, so letting go of a unit leaves the marker where it was.
      mNavTarget->SetParent(mNavTargets(), true);
      mNavTarget->set_localRotation(engine::Quaternion::identity);
    }
    if (Unit held(mtarget.lock()); held && owner) held->ReleaseArroundPoint(owner);
    mtarget.reset();
  } else if (mNavTarget) {
    mtarget = value.shared();
    mNavTarget->SetParent(value->transform(), false);
    mNavTarget->set_localPosition({0, 0, 0});
    mNavTarget->set_localRotation(engine::Quaternion::identity);
    Unit previous(mpretarget.lock());
    // Following the same unit again skips this release, since only a change of unit gives up the
    // old one's slot. mpretarget is updated last so that this comparison still sees the earlier
    // unit.
    if (previous && owner && previous.raw() != value.raw()) previous->ReleaseArroundPoint(owner);
  }
  mpretarget = mtarget;
}

engine::Ref<engine::Transform> NavgationAgent::AssignNavTarget(const Unit& target, DistanceToTargetType kind) {
  Unit followed(mtarget.lock());
  // Without a live target the marker stays where set_mTarget put it, on the unit itself, and no
  // slot is asked for.
  if (!followed || !mNavTarget || !target || !target->isLive()) return engine::Ref<engine::Transform>();
  const engine::Vector3 at = followed->transform()->position();
  if (kind != DistanceToTargetType::NearByTarget) {
    mNavTarget->set_position(target->transform()->position());
    mNavTargetOffset = {};
    return mNavTarget;
  }
  const auto slot = followed->GetNearestPointOffset(self());
  // With the followed unit at (8, 0, -4) and a slot offset of (1, 0, 0), the marker goes to (9, 0,
  // -4) and the stored offset is (1, 0, 0). When no slot is found it sits on the unit with a zero
  // offset.
  mNavTarget->set_position(slot ? at + *slot : at);
  mNavTargetOffset = mNavTarget->position() - at;
  return mNavTarget;
}

void NavgationAgent::MoveToTarget(const Unit& target, float stop_distance, DistanceToTargetType kind) {
  auto owner = self();
  if (!owner || !owner->isLive() || !Marker() || !target) return;
  // Must come before AssignNavTarget, which reads the followed unit from mtarget.
  set_mTarget(target);
  kind_ = kind;
  AssignNavTarget(target, kind);
  // Near by, the marker already stands on the slot to be occupied, so the stop distance is 0;
  // other kinds aim at the unit itself and keep the caller's distance.
  MoveToPoint(mNavTarget.raw(), kind == DistanceToTargetType::NearByTarget ? 0.0f : stop_distance);
}

void NavgationAgent::MoveToPoint(std::optional<engine::Vector3> point, float stop_distance) {
  auto owner = self();
  if (!owner || !owner->isLive() || !Marker() || !point) return;
  // Detaches the marker before it is placed, so it no longer moves along with a unit followed
  // earlier.
  set_mTarget(Unit());
  mNavTarget->set_position(*point);
  mNavTargetOffset = {};
  MoveToPoint(mNavTarget.raw(), stop_distance <= 0.1f ? 0.1f : stop_distance);
}

void NavgationAgent::MoveToPoint(engine::Transform* t, float stop_distance) {
  if (t) onSearchPath(t, stop_distance);
}

void NavgationAgent::StopMove() {
  if (isMoving()) onStopPath();
}

// ---- hooks

void NavgationAgent::OnInit() {
  CreateNavTarget();
  InitPath();
  CreateObstacle();
  mNavgationState = NavgationState::None;  // set directly: no message
}

void NavgationAgent::OnStop() {
  ReleaseHeldPoint();
  StopMove();
  EnableObstacle(false);
  DestroyPath();
}

void NavgationAgent::OnDeath(const Unit&) { OnStop(); }

void NavgationAgent::OnExit() {
  ReleaseHeldPoint();
  DestroyPath();
  DestroyNavTarget();
  DestroyObstacle();
}

}  // namespace OmbrelClient::AI
