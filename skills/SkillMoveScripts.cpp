/*
 * Units are gathered over a short delay and then pushed aside together. OnTriggerEnter finds the
 * counting component on the part's parent and hands it the entering object with its own;
 * AddCollider filters and queues the pair; Update empties the queue once the timer has run out.
 * The timer stands at zero until a pair is accepted.
 */
#include "skills/SkillMoveScripts.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skills/Combination.h"
#include "units/Entity.h"

namespace OmbrelClient::Skills {

void SkillMoveCount::Start() {
  mTimeElapsed = 0;
  mTimeElaspedOpen = false;
  mMoveEntityMap.clear();
}

void SkillMoveCount::AddCollider(const engine::Ref<engine::GameObject>& EntityObj,
                                 const engine::Ref<engine::GameObject>& colObj) {
  if (!EntityObj || !colObj) return;
  // The pair already queued wins, so a unit touched by several parts is pushed once per batch.
  if (std::any_of(mMoveEntityMap.begin(), mMoveEntityMap.end(), [&](const auto& e) { return e.first == EntityObj; }))
    return;
  auto unit = EntityObj->GetComponent<Character::Entity>();
  if (!unit || unit->isHome()) return;
  if (behindFilter_) {
    auto head = colObj->GetComponent<CombinationUnit>();
    auto box = colObj->GetComponent<engine::BoxCollider>();
    if (head && head->index == 0 && box) {
      const engine::Vector3 v = EntityObj->transform()->position() - colObj->transform()->position();
      const float sq = v.x * v.x + v.y * v.y + v.z * v.z;
      // A dot product below -0.9 means the unit lies within about 26 degrees of straight back.
      if (sq > 0.45f * box->size.z && engine::Vector3::Dot(v.normalized(), colObj->transform()->forward()) < -0.9f)
        return;  // behind the head piece of the line
    }
  }
  mMoveEntityMap.emplace_back(EntityObj, colObj);
  mTimeElaspedOpen = true;
}

void SkillMoveCount::Update() {
  if (mTimeElaspedOpen) mTimeElapsed += engine::Time::deltaTime();
  if (mTimeElapsed <= DelayTime) return;
  const auto batch = std::move(mMoveEntityMap);
  // A moved-from vector has no guaranteed content, so it is cleared before new pairs come in.
  mMoveEntityMap.clear();
  for (const auto& [U, C] : batch) {
    if (!U || !C) continue;
    const engine::Vector3 f = C->transform()->forward();
    const engine::Vector3 left{-f.z, f.y, f.x}, right{f.z, f.y, -f.x};
    const engine::Vector3 u = (U->transform()->position() - C->transform()->position()).normalized();
    const float s = engine::Vector3::Dot(right, u);
    auto box = C->GetComponent<engine::BoxCollider>();
    // With a box 2 wide, s = 0.6 and a radius of 0.5, p is 1 x 0.4 + 0.25 = 0.65.
    float p = (box ? box->size.x : 0.0f) * 0.5f * (1.0f - std::fabs(s));
    if (auto cc = U->GetComponent<engine::CharacterController>()) p += cc->radius * 0.5f;
    U->transform()->set_position(U->transform()->position() + (s >= 0 ? right : left) * p);
  }
  mTimeElapsed = 0;
  mTimeElaspedOpen = false;
}

template <class Count, int WindowMs, bool ResetOnSwitch>
void SkillMoveUnit<Count, WindowMs, ResetOnSwitch>::Update() {
  mLiveTime += engine::Time::deltaTime();
}

template <class Count, int WindowMs, bool ResetOnSwitch>
void SkillMoveUnit<Count, WindowMs, ResetOnSwitch>::OnTriggerEnter(const engine::Ref<engine::Collider>& other) {
  // The cast keeps the fraction: 500 gives 0.5 seconds, where integer division would give 0.
  if (!other || mLiveTime >= static_cast<float>(WindowMs) / 1000.0f) return;
  engine::Transform* parent = transform() ? transform()->parentRaw() : nullptr;
  if (!parent) return;
  if (auto count = parent->gameObject()->GetComponent<Count>())
    count->AddCollider(other->gameObjectRef(), gameObjectRef());
}

// The template's bodies live in this source file, so each kind used elsewhere must be instantiated
// here or it fails to link.
template class SkillMoveUnit<ShenNiuSkill01MoveCount, 500, false>;
template class SkillMoveUnit<DeMaSkill04MoveCount, 200, true>;

}  // namespace OmbrelClient::Skills
