/*
 * Each frame Update looks up the player unit, casts the view ray and uses SetAlpha to fade or
 * restore what it hit. SetAlpha works on last_obj and takes no object, so the order of alpha calls
 * and assignments to last_obj decides which obstacle changes. One obstacle is tracked at a time.
 */
#include "scene_control/CameraTransparent.h"

#include "battle/MapManager.h"
#include "core/log/ClientLogger.h"
#include "engine/base/Format.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Battle {

std::optional<engine::Vector3> CameraTransparent::playerPoint() const {
  if (!player) return std::nullopt;
  return player->transform()->position() + engine::Vector3(0, player->GetHeight() * 0.5f, 0);
}

void CameraTransparent::Update() {
  if (!isActive) return;
  player = MapManager::Instance()->GetPlayer();
  const auto target = playerPoint();
  // Leaving here keeps last_obj and its current alpha as they are.
  if (!target || !cameraPoint) return;
  // Headless, the debug line has nowhere to be drawn; the debug logs stay.
  const engine::Vector3 from = cameraPoint->position();
  engine::RaycastHit hit;
  const int32_t mask = engine::LayerMask::GetMask({"TransparentObstacle"});
  if (engine::Physics::Raycast(from, *target - from, hit, kRayLength, mask) && hit.collider) {
    auto obj = engine::Ref<engine::GameObject>(hit.collider->gameObject());
    const float d = engine::Vector3::Distance(from, obj->transform()->position());
    if (isDebug)
      ::ClientLogger::Info(" ====> CameraTransparent : last_obj = " + obj->name() +
                           " distance = " + engine::ToString(d));
    // The limit is inclusive: an obstacle at exactly 100 still fades.
    if (d <= kFadeDistance) {
      // The previous obstacle must be restored before last_obj is overwritten, since SetAlpha
      // could not reach it afterwards.
      if (obj != last_obj) SetAlpha(1);
      last_obj = obj;
      SetAlpha(kFadedAlpha);
      return;
    }
    last_obj = obj;
  }
  // The restore comes before the reset for the same reason; with nothing tracked it does nothing.
  SetAlpha(1);
  last_obj = nullptr;
}

void CameraTransparent::SetAlpha(float alpha) {
  if (!last_obj) return;
  auto renderer = last_obj->GetComponent<engine::Renderer>();
  if (!renderer) return;
  auto material = renderer->material();
  if (!material) return;
  // The colour is read and written back whole, so red, green and blue survive. The log shows the
  // alpha before the change.
  engine::Color c = material->GetColor("_Color");
  if (isDebug)
    ::ClientLogger::Info(" ====> CameraTransparent : name = " + last_obj->name() +
                         " alpha = " + engine::ToString(c.a));
  c.a = alpha;
  material->SetColor("_Color", c);
}

}  // namespace OmbrelClient::Battle
