/*
 * Runs a fog panel whose texture holds density instead of visibility. Mist2Adapter calls SetMist,
 * which builds the quad and registers the panel; Start then creates the texture. Pointer releases
 * and PassEntityight both fill texs and end in SetTexel, and LateUpdate uploads the result later.
 */
#include "battle/PostMist2.h"

#include <algorithm>

#include "core/context/ClientContext.h"
#include "engine/input/Input.h"
#include "engine/render/AlphaTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace OmbrelClient::Battle {

namespace {

struct PostMist2Statics : ClientContext::Part {
  engine::Ref<PostMist2> instance;
};

}  // namespace

engine::Ref<PostMist2>& PostMist2::Instance() { return ClientContext::Of<PostMist2Statics>().instance; }

void PostMist2::SetMist(const engine::Ref<engine::Camera>& cam) {
  if (Instance() || !cam) return;
  auto quad = CreateMistPanel(cam, "Ground", kShaderName);
  auto panel = quad->AddComponent<PostMist2>();
  // Set straight after the component is added, because Start binds the texture only if mat is
  // already there.
  panel->mat = quad->GetComponent<engine::Renderer>()->sharedMaterial();
  Instance() = panel;
}

void PostMist2::Start() {
  tex = engine::New<engine::AlphaTexture>(kTexW, kTexH, "MistTex");
  if (mat) mat->SetTexture("_MistTex", tex);
}

void PostMist2::OnDestroy() {
  // A panel that is no longer the current one must not clear the reference to its successor.
  if (Instance().get() == this) Instance() = nullptr;
}

void PostMist2::Update() {
  if (doMist) SetUnitPos();
}

void PostMist2::LateUpdate() {
  ++k;
  if (k % 10 == 0) {
    k = 0;
    if (tex) tex->Apply();
  }
}

void PostMist2::SetUnitPos() {
  if (!engine::Input::GetMouseButtonUp(0) || !tex) return;
  const engine::Vector3 at = engine::Input::mousePosition();
  const float w = static_cast<float>(std::max(1, engine::Screen::width()));
  const float h = static_cast<float>(std::max(1, engine::Screen::height()));
  texs.emplace_back(at.x / w * static_cast<float>(tex->width()), at.y / h * static_cast<float>(tex->height()), 7.0f);
  SetTexel();
}

void PostMist2::SetTexel() {
  if (!tex) return;
  // Visibility 0.6 is written as density 0.4.
  for (int32_t i = 0; i < tex->width(); ++i)
    for (int32_t j = 0; j < tex->height(); ++j) tex->SetPixel(i, j, white * (1 - MistTex::GetMistAmt(i, j, texs)));
}

void PostMist2::PassEntityight(const std::vector<Entityight>& sights) {
  // An empty list leaves the last picture standing. Any other list replaces all sources, including
  // those from pointer releases.
  if (sights.empty()) return;
  texs.clear();
  for (const Entityight& s : sights) texs.push_back(MistTex::ConvertEntityight(s, nullptr));
  SetTexel();
}

void PostMist2::ResetMist() {
  texs.clear();
  if (!tex) return;
  // Density 0 shows no fog. The next SetTexel with texs still empty would write 1 everywhere,
  // since no source means no visibility.
  for (int32_t i = 0; i < tex->width(); ++i)
    for (int32_t j = 0; j < tex->height(); ++j) tex->SetPixel(i, j, engine::Color(1, 1, 1, 0));
}

void Mist2Adapter::Start() { PostMist2::SetMist(gameObject()->GetComponent<engine::Camera>()); }

}  // namespace OmbrelClient::Battle
