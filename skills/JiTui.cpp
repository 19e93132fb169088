/*
 * Knocks a unit back to a point by moving a separate guide object and making the unit follow it.
 * One of the Init methods must run before Repel, which reads the target, distance, speed and angle
 * they store. When the guide arrives, doDestroy runs the end callback and removes the guide and
 * this component.
 */
#include "skills/JiTui.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Skills {

void JiTui::LookUp() {
  controller = GetComponent<engine::CharacterController>();
  target = GetComponent<Character::Entity>();
}

void JiTui::Init(const engine::Ref<Character::Entity>&, engine::Vector3 point, float speed_, bool usePosition_,
                 float angle_) {
  usePosition = usePosition_;
  targetPos = point;
  startPos = transform()->position();
  distance = engine::Vector3::Distance(startPos, targetPos);
  speed = speed_;
  angle = angle_;
  LookUp();
}

void JiTui::Init(const engine::Ref<Character::Entity>& theurgist, float distance_, float speed_, bool usePosition_,
                 float angle_) {
  distance = distance_;
  usePosition = usePosition_;
  // Without a caster the push goes along +z. From (2, 0, 1) with forward (1, 0, 0) and distance 3,
  // the target is (5, 0, 1).
  const engine::Vector3 forward =
      theurgist && theurgist->transform() ? theurgist->transform()->forward() : engine::Vector3{0, 0, 1};
  targetPos = transform()->position() + forward * distance_;
  targetPos.y = 0;
  startPos = transform()->position();
  speed = speed_;
  angle = angle_;
  LookUp();
}

engine::Routine JiTui::Repel(engine::Ref<JiTui> self) {
  if (!self || self->isRepel) co_return;
  self->tempGo = engine::GameObject::Create("repelGo");
  self->tempGo->transform()->set_position(self->transform()->position());
  self->isRepel = true;
  co_yield engine::WaitForSeconds(0.01f);
  while (true) {
    // Checked after each wait: doDestroy clears tempGo, which ends the loop.
    if (!self || !self->tempGo) co_return;
    engine::Transform* guide = self->tempGo->transform();
    guide->LookAt(self->targetPos);
    const float d = engine::Vector3::Distance(guide->position(), self->targetPos);
    // The tilt shrinks with the remaining way: with distance 4 and angle 40 it is 40 degrees at 4
    // or more, and 20 at 2.
    const float a = std::min(1.0f, d / self->distance) * self->angle;
    guide->Rotate({-a, 0, 0});
    const float current = engine::Vector3::Distance(guide->position(), self->targetPos);
    if (current < 0.5f) {
      guide->set_rotation(engine::Quaternion::identity);
      self->isRepel = false;
      break;
    }
    // The step is capped at the remaining distance, so a long frame cannot overshoot.
    guide->Translate(engine::Vector3{0, 0, std::min(self->speed * engine::Time::deltaTime(), current)});
    // Otherwise Move gets the whole gap to the guide, including what an earlier step left over.
    if (self->usePosition) self->transform()->set_position(guide->position());
    else if (self->target) self->target->Move(guide->position() - self->transform()->position());
    co_yield engine::WaitForSeconds(0.01f);
  }
  const engine::Vector3 p = self->transform()->position();
  self->transform()->set_position({p.x, std::clamp(self->targetPos.y, 0.1f, 1.0f), p.z});
  self->doDestroy();
}

void JiTui::doDestroy() {
  // The end callback belongs to one knock-back: the destruction that follows
  // (or a return to the pool) does not run it again.
  auto callback = std::move(OnDestroyCallback);
  OnDestroyCallback = nullptr;
  if (callback) callback();
  if (tempGo) engine::Destroy(tempGo);
  tempGo.reset();
  if (!IsDestroyed()) engine::Destroy(engine::Ref<JiTui>(this));
}

void JiTui::OnDestroy() { doDestroy(); }

}  // namespace OmbrelClient::Skills
