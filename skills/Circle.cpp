/*
 * Picks the ring's renderer on waking, then Refresh recomputes the tint's alpha from the
 * controlled hero's distance and writes it to the material. SetRaduio changes the scale and the
 * radius used for the fade together, so the visible ring and its fade stay matched.
 */
#include "skills/Circle.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scene_control/PlayerControlMgr.h"
#include "units/Entity.h"

namespace OmbrelClient::Skills {

void Circle::Awake() {
  // The first renderer of the ring and its active children, also while they
  // are still waking with the ring (the active flags up to the ring count).
  mainRender = nullptr;
  for (auto& r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
    bool active = true;
    for (const engine::Transform* t = r->transform(); t && active; t = t->parentRaw()) {
      active = t->gameObject()->activeSelf();
      if (t == transform()) break;
    }
    if (active) {
      mainRender = r;
      break;
    }
  }
  if (mainRender)
    if (auto m = mainRender->material()) curColor = m->GetColor("_TintColor");
  // Kept in curColor alone; the material receives it with the next Refresh.
  curColor.a = 0;
  curTrans = engine::Ref<engine::Transform>(transform());
}

void Circle::SetRaduio(float raduio) {
  curRaduio = raduio;
  transform()->set_localScale(engine::Vector3(raduio, raduio, raduio));
}

float Circle::DistanceAlpha(bool hasHero, float d, float raduio) {
  if (!hasHero) return 0;
  // With raduio 3 the alpha is 1 at d = 3, 0.5 at d = 8 and 0 from d = 13 on.
  return std::clamp((10 - d + raduio) / 10, 0.0f, 1.0f);
}

void Circle::Refresh() {
  curPlayer = Character::PlayerControlMgr::Instance()->GetPlayer();
  const bool hasHero = static_cast<bool>(curPlayer);
  const float d = hasHero ? engine::Vector3::Distance(curPlayer->transform()->position(), transform()->position()) : 0;
  curColor.a = DistanceAlpha(hasHero, d, curRaduio);
  if (mainRender)
    if (auto m = mainRender->material()) m->SetColor("_TintColor", curColor);
}

}  // namespace OmbrelClient::Skills
