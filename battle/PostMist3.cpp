/*
 * Drives the main fog panel: current sight, explored memory and a background picture from a
 * companion camera. SetMistPerspect builds panel and camera, and Start binds the three textures to
 * the material. Every 15th update with doMist set, ReadEntity gathers the units' positions and
 * passes them on to SetTexel, which writes the fog into tex and the remembered fog from MapRuler
 * into mask. LateUpdate feeds tex back into the ruler and uploads both textures, each step at its
 * own pace.
 */
#include "battle/PostMist3.h"

#include <algorithm>
#include <cmath>

#include "battle/MapManager.h"
#include "battle/MapRuler.h"
#include "core/context/ClientContext.h"
#include "engine/input/Input.h"
#include "engine/render/AlphaTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace {

struct PostMist3Statics : OmbrelClient::ClientContext::Part {
  engine::Ref<PostMist3> instance;
  // Kept beside the instance rather than in the panel, so the flag outlives a destroyed panel.
  bool mistOn = false;
};
PostMist3Statics& Statics() { return OmbrelClient::ClientContext::Of<PostMist3Statics>(); }

}  // namespace

engine::Ref<PostMist3>& PostMist3::Instance() { return Statics().instance; }
bool& PostMist3::mistOn() { return Statics().mistOn; }

void PostMist3::SetMistPerspect(const engine::Ref<engine::Camera>& cam) {
  if (Instance() || !cam) return;
  auto quad = OmbrelClient::Battle::CreateMistPanel(cam, "Unit", kShaderName);
  auto panel = quad->AddComponent<PostMist3>();
  panel->mat = quad->GetComponent<engine::Renderer>()->sharedMaterial();
  // Start binds bg and mat to each other, so both must be set before it runs.
  panel->bg = CreateCompanyCam(cam, *panel);
  Instance() = panel;
}

engine::Ref<engine::RenderTexture> PostMist3::CreateCompanyCam(const engine::Ref<engine::Camera>& camBat,
                                                               PostMist3& p3) {
  auto go = engine::GameObject::Create("CompanyCamera");
  engine::Transform* t = go->transform();
  t->SetParent(camBat->transform(), false);
  t->set_localPosition(engine::Vector3(0, 0, 0));
  t->set_localRotation(engine::Quaternion::identity);
  t->set_localScale(engine::Vector3(1, 1, 1));
  auto cam = go->AddComponent<engine::Camera>();
  // Copied first, because the settings below replace some of the copied values; copying later
  // would undo them.
  cam->CopyFrom(*camBat);
  auto rt = engine::New<engine::RenderTexture>(480, 270, 16);
  cam->targetTexture = rt;
  // The fog panel sits on the layer "Unit", so leaving that layer out keeps the fog out of its own
  // background picture.
  cam->cullingMask = engine::LayerMask::GetMask({"Map", "Ground"});
  cam->nearClipPlane = camBat->nearClipPlane + 0.5f;
  cam->clearFlags = engine::CameraClearFlags::SolidColor;
  cam->depth = 12;
  p3.bgCam = go;
  return rt;
}

void PostMist3::Start() {
  tex = engine::New<engine::AlphaTexture>(texW, texH, "MistTex");
  mask = engine::New<engine::AlphaTexture>(texW, texH, "Mask");
  if (mat) {
    mat->SetTexture("_MistTex", tex);
    mat->SetTexture("Bg", bg);
    mat->SetTexture("Mask", mask);
  }
}

void PostMist3::OnDestroy() {
  if (Instance().get() == this) Instance() = nullptr;
}

bool PostMist3::MaskBy(int32_t sx, int32_t sy) const {
  const int64_t w = tex ? tex->width() : texW, h = tex ? tex->height() : texH;
  const int64_t screenW = std::max(1, engine::Screen::width()), screenH = std::max(1, engine::Screen::height());
  // Multiplied in 64 bits before dividing, so large coordinates do not overflow and no precision
  // is lost early: sx = 960 on a screen 1920 wide gives 960 * 33 / 1920 = 16.
  const auto x = static_cast<int32_t>(int64_t{sx} * w / screenW);
  const auto y = static_cast<int32_t>(int64_t{sy} * h / screenH);
  // True means hidden. With a fade of 5, this starts more than 2.5 texels outside the deciding
  // source's sight. It is worked out from texs, so it does not wait for a texture upload, and with
  // no sources every point is hidden.
  return MistTex::GetMistAmt(x, y, texs) < 0.5f;
}

void PostMist3::ReadEntity() {
  using OmbrelClient::Battle::MapManager;
  using OmbrelClient::Character::TargetTag;
  using OmbrelClient::Character::TeamType;
  if (!MapManager::Created()) return;
  const auto& registry = MapManager::Instance();
  std::vector<Entityight> sights;
  for (TargetTag tag : {TargetTag::HeroAndMonster, TargetTag::Building})
    if (auto list = registry->GetMapEntity(TeamType::LM, tag, true))
      for (const auto& u : *list)
        if (u) sights.emplace_back(u->transform()->position(), kUnitSight);
  // With no unit found, the fog keeps its last picture.
  if (sights.empty()) return;
  PassEntityight(sights);
}

void PostMist3::PassEntityight(const std::vector<Entityight>& sights) {
  if (sights.empty()) return;
  // The new list replaces the old one whole, so a unit that is no longer listed stops giving
  // sight.
  texs.clear();
  for (const Entityight& s : sights) texs.push_back(MistTex::ConvertEntityight(s, nullptr));
  SetTexel();
}

void PostMist3::SetTexel() {
  if (!tex) return;
  const auto& ruler = MapRuler::map();
  int32_t cx = 0, cy = 0;
  // The companion camera sits at the battle camera's position, so this is the cell under the
  // battle camera.
  if (ruler && bgCam) ruler->GetCamXY(bgCam->transform()->position(), cx, cy);
  const int32_t halfW = mask ? mask->width() / 2 : 0, halfH = mask ? mask->height() / 2 : 0;
  for (int32_t i = 0; i < tex->width(); ++i)
    for (int32_t j = 0; j < tex->height(); ++j) {
      const float v = MistTex::GetMistAmt(i, j, texs);
      if (ruler && mask) {
        // Same centring and clamping as MapRuler::FlushPixel, so that a texel reads the cell it is
        // later flushed into. With cx = 72 and a mask 33 wide, i = 0 reads cell 56 and i = 32
        // reads cell 88. Change both places together, or the explored ground shifts against the
        // fog.
        const auto mx = static_cast<int32_t>(
            std::min<int64_t>(std::max<int64_t>(0, int64_t{cx} + i - halfW), ruler->width - 1));
        const auto my = static_cast<int32_t>(
            std::min<int64_t>(std::max<int64_t>(0, int64_t{cy} + j - halfH), ruler->height - 1));
        mask->SetPixel(i, j, white * ruler->ReadMask(mx, my));
      }
      tex->SetPixel(i, j, white * (1 - v));
    }
}

void PostMist3::ResetMist() {
  // Clears only the present sight; mask and the ruler's memory keep their values.
  texs.clear();
  if (!tex) return;
  for (int32_t i = 0; i < tex->width(); ++i)
    for (int32_t j = 0; j < tex->height(); ++j) tex->SetPixel(i, j, engine::Color(1, 1, 1, 0));
}

void PostMist3::SetUnitPos() {
  if (!engine::Input::GetMouseButtonUp(0) || !tex) return;
  const engine::Vector3 at = engine::Input::mousePosition();
  const float w = static_cast<float>(std::max(1, engine::Screen::width()));
  const float h = static_cast<float>(std::max(1, engine::Screen::height()));
  // Lasts until the next PassEntityight with sources, which clears texs.
  texs.emplace_back(at.x / w * static_cast<float>(tex->width()), at.y / h * static_cast<float>(tex->height()),
                    kUnitSight);
  SetTexel();
}

void PostMist3::Update() {
  // Taken before ReadEntity runs, so it is the count left by earlier frames.
  c = static_cast<int32_t>(texs.size());
  if (!doMist) return;
  ++p;
  if (p % 15 == 0) {
    p = 0;
    ReadEntity();
  }
}

void PostMist3::LateUpdate() {
  ++k;
  ++k2;
  // Needs a counter of its own: k returns to 0 at 10 and would never reach 17.
  if (k2 % 17 == 0) {
    k2 = 0;
    if (const auto& ruler = MapRuler::map(); ruler && bgCam && tex) ruler->FlushPixel(bgCam->transform()->position(), *tex);
  }
  // k runs from 1 to 10, so this is met only at 6: mask is uploaded once in ten frames, four
  // frames before tex.
  if (k % 6 == 0 && mask) mask->Apply();
  if (k % 10 == 0) {
    k = 0;
    if (tex) tex->Apply();
  }
}
