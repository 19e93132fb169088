/*
 * Converts sight sources into fog-texture space, works out how visible a texel is from them, and
 * builds the quad that a fog panel is drawn on. Callers convert units with ConvertEntityight,
 * gather the results in a vector and ask for one texel at a time. Nothing here keeps state between
 * calls.
 */
#include "battle/MistTex.h"

#include <algorithm>
#include <cmath>

#include "battle/PostMist3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "scene_control/BattleCameraMgr.h"

namespace OmbrelClient::Battle {

float MistTex::GetNear(int texIndexX, int texIndexY, const std::vector<MistTex>& points) {
  float best = maxDist;
  float result = 0;
  const float x = static_cast<float>(texIndexX), y = static_cast<float>(texIndexY);
  for (const MistTex& p : points) {
    const float dx = x - p.scrX, dy = y - p.scrY;
    const float d = std::sqrt(dx * dx + dy * dy);
    // With sight 7, a source 9 texels away gives 1 - 2 / 5 = 0.6, and one more than 12 away is
    // skipped. The strict < keeps the first of equally near sources.
    if (d < best && d <= p.sight + fade) {
      result = 1 - std::max(0.0f, d - p.sight) / fade;
      best = d;
    }
  }
  return result;
}

MistTex MistTex::ConvertEntityight(const Entityight& u, const engine::Ref<engine::Camera>& cam) {
  engine::Ref<engine::Camera> through = cam;
  if (!through)
    if (auto mgr = BattleCameraMgr::Instance()) through = mgr->BattleCamera();
  if (!through) return MistTex(0, 0, u.sight);
  const engine::Vector3 s = through->WorldToScreenPoint(u.worldPos);
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // On a screen 1920 wide, s.x = 960 becomes 960 * 33 / 1920 = 16.5; the fraction stays, so a
  // centre can lie between texels.
  return MistTex(s.x * static_cast<float>(PostMist3::texW) / w, s.y * static_cast<float>(PostMist3::texH) / h,
                 u.sight);
}

engine::Ref<engine::GameObject> CreateMistPanel(const engine::Ref<engine::Camera>& cam, const char* layer,
                                                const char* shader) {
  // The quad is made without a collider: nothing may hit the panel.
  auto quad = engine::GameObject::Create("Quad");
  quad->set_layer(engine::LayerMask::NameToLayer(layer));
  auto renderer = quad->AddComponent<engine::Renderer>();
  renderer->set_sharedMaterial(engine::New<engine::Material>(shader));
  renderer->castShadows = false;
  renderer->receiveShadows = false;

  engine::Transform* q = quad->transform();
  q->SetParent(cam->transform(), false);
  q->set_localRotation(engine::Quaternion::identity);
  // Slightly past the near plane, or the quad would be clipped.
  const float n = cam->nearClipPlane + 0.01f;
  q->set_localPosition(engine::Vector3(0, 0, n));
  // Half the view height at distance n, from an angle in degrees: 60 degrees and n = 0.31 give
  // 0.179, so the quad is 0.358 high.
  const float h = std::tan(cam->fieldOfView * 0.017453292f / 2) * n;
  q->set_localScale(engine::Vector3(cam->aspect() * 2 * h, 2 * h, 1));
  return quad;
}

}  // namespace OmbrelClient::Battle
