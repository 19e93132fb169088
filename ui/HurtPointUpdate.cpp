/*
 * Keeps a combat number over its unit's head and removes it after a wait and a fade. The cameras
 * are looked up once in Start, and LateUpdate uses them to carry the head's point from the battle
 * view into the UI view. FadeOut runs beside that as a coroutine, so the number keeps following
 * while it waits and fades.
 */
#include "ui/HurtPointUpdate.h"

#include "core/settings/GlobalSettings.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "scene_control/BattleCameraMgr.h"
#include "scene_control/CameraRoot.h"
#include "scene_control/CameraType.h"
#include "ui/Gray.h"
#include "ui/UIBattleFont.h"
#include "units/Entity.h"

namespace OmbrelClient::Framework {

void HurtPointUpdate::Awake() {
  fontConfig = gameObject()->GetComponent<UIBattleFont>();
  if (moveItem) moveItem->SetActive(false);
}

void HurtPointUpdate::Start() {
  if (auto mgr = Battle::BattleCameraMgr::Instance()) mbattleCamera = mgr->BattleCamera();
  if (Battle::CameraRoot::Instance()) muiCamera = Battle::CameraRoot::GetCamera(Battle::CameraType::UI);
}

void HurtPointUpdate::SetText(int32_t type, const std::string& wenzi, const std::string& shuzi) {
  if (label) label->SetFont(type, wenzi, shuzi);
}

void HurtPointUpdate::LateUpdate() {
  // Without a unit or either camera the number keeps its last place.
  if (!hero || !mbattleCamera || !muiCamera) return;  // a destroyed unit reads as none
  engine::Vector3 screen = mbattleCamera->WorldToScreenPoint(hero->transform()->position() +
                                                             engine::Vector3(0, hero->GetHeight(), 0));
  // While greying, the battle camera's pixels are half the screen's: x 320 there is x 640 for the
  // UI camera.
  if (Gray::IsGreying()) screen = screen * static_cast<float>(Gray::rtScal);
  auto* t = transform();
  t->set_position(muiCamera->ScreenToWorldPoint(screen));
  const float offset = GlobalSettings::Instance() ? GlobalSettings::OffsetToHeroHeadBlood() : 0.0f;
  // The offset is in local units, so the world position must be set first and the local one read
  // back from it.
  auto local = t->localPosition();
  t->set_localPosition(engine::Vector3(local.x, local.y + offset, 0));
  if (moveItem && !moveItem->activeInHierarchy()) moveItem->SetActive(true);
}

void HurtPointUpdate::FadeOut() {
  const float wait = GlobalSettings::Instance() ? GlobalSettings::waitBeforeFadeOut() : 0.0f;
  StartCoroutine(FadeOutRoutine(wait));
}

engine::Routine HurtPointUpdate::FadeOutRoutine(float wait) {
  co_yield engine::WaitForSeconds(wait);
  const float fade = fontConfig ? fontConfig->FadeOut() : 0.0f;
  // The delay equals the fade's length, so the object outlives its fade; without a font behaviour
  // it goes right after the wait.
  engine::Destroy(gameObjectRef(), fade);
}

void HurtPointUpdate::OnDestroy() { hero = {}; }

}  // namespace OmbrelClient::Framework
