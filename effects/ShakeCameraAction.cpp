/*
 * Saves the battle camera's place, moves the camera from a coroutine and puts it back when the
 * state is reverted. SetState has to run before the first step of Shake, which offsets the camera
 * from the position saved there. The flag that SetState raises and RevertState lowers is shared by
 * the whole client, so one running shake makes IsInState true for any other.
 */
#include "effects/ShakeCameraAction.h"

#include <cmath>

#include "actions/LiveActions.h"
#include "config_data/HighEffectData.h"
#include "core/context/ClientContext.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/Transform.h"
#include "scene_control/CameraRoot.h"
#include "scene_control/CameraType.h"

namespace OmbrelClient::Character {

namespace {
// ShakeCameraAction's type-wide field, one per client.
struct ShakeCameraActionStatics : ClientContext::Part {
  bool isShakeCamera = false;
};

engine::Transform* BattleCamera() {
  auto camera = Battle::CameraRoot::GetCamera(Battle::CameraType::BATTLE);
  return camera ? camera->transform() : nullptr;
}
}  // namespace

bool& ShakeCameraAction::isShakeCamera() { return ClientContext::Of<ShakeCameraActionStatics>().isShakeCamera; }

// Without a record the duration is 0, which ends the shake at its first step.
float ShakeCameraAction::Duration() const { return data ? data->param3 : 0.0f; }

void ShakeCameraAction::SetState() {
  isShakeCamera() = true;
  if (engine::Transform* cam = BattleCamera()) {
    // Both places are kept: the steps write the world position, while the revert writes the local
    // one and so follows a parent that has moved meanwhile.
    orgLocalPosition = cam->localPosition();
    orgPosition = cam->position();
  }
  BaseHighEffAction::SetState();
}

void ShakeCameraAction::StartHighEff() {
  // Nobody holds a shake but itself while it runs.
  LiveActions::Keep(self());
  // The routine gets only a weak pointer, so the hold taken above is what keeps the action alive
  // between frames.
  mCoroutineManager()->StartCoroutine(Shake(std::static_pointer_cast<ShakeCameraAction>(self())));
}

void ShakeCameraAction::StopHighEff() { mCoroutineManager()->StopAllCoroutine(); }

void ShakeCameraAction::RevertState() {
  if (engine::Transform* cam = BattleCamera()) cam->set_localPosition(orgLocalPosition);
  isShakeCamera() = false;
  BaseHighEffAction::RevertState();
  mCoroutineManager()->StopAllCoroutine();
}

void ShakeCameraAction::OnDestroy() {
  BaseHighEffAction::OnDestroy();
  // Drops the hold taken in StartHighEff; it comes last because that may have been the last
  // reference.
  LiveActions::Release(*this);
}

engine::Routine ShakeCameraAction::Shake(std::weak_ptr<ShakeCameraAction> weak) {
  // A step every frame, the first at the frame after the start.
  float t = 0;
  for (;; co_yield engine::WaitForNextFrame{}) {
    auto me = LiveAction(weak);
    if (!me) co_return;
    const float duration = me->Duration();
    // Not a positive, finite duration: nothing to shake over (a speed of
    // 1 / 0, or a time running backwards, would never end).
    if (!(duration > 0) || !std::isfinite(duration) || t >= 1) {
      me->Destroy();
      co_return;
    }
    const float radius = me->data ? me->data->param1 : 0.0f;
    const float angle = me->data ? me->data->param2 : 0.0f;
    // Progress runs from 0 to 1 whatever the frame rate: with a duration of 2 s, a frame of 0.1 s
    // adds 0.05.
    t += engine::Time::deltaTime() * (1 / duration);
    // Halfway the offset is half the radius. The step that passes 1 uses 0, leaving the camera on
    // its saved position, and the following step destroys the action.
    const float amplitude = t <= 1 ? radius * (1 - t) : 0.0f;
    // Offsets start from the saved position, not the current one, so they do not add up over the
    // frames.
    if (engine::Transform* cam = BattleCamera())
      cam->set_position(me->orgPosition +
                        engine::Vector3{std::sin(angle * t), std::cos(angle * t), 0} * amplitude);
  }
}

}  // namespace OmbrelClient::Character
