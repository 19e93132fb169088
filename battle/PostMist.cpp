/*
 * Paints sight circles from pointer releases into a texture and offers the camera a material that
 * reads it. Start needs the shader; without it tex, mat and the hook stay unset, which the other
 * methods test for. Update rewrites the texels when a source is added, while the upload waits for
 * OnPostRender, so a new circle can take up to five renders to show.
 */
#include "battle/PostMist.h"

#include <algorithm>
#include <exception>
#include <string>

#include "battle/PostMist3.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Shader.h"
#include "engine/assets/TextAsset.h"
#include "engine/input/Input.h"
#include "engine/render/AlphaTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/GameObject.h"

namespace OmbrelClient::Battle {

namespace {

// A shader of the content: its text under Resources/Shaders/<name>.
engine::Ref<engine::Shader> FindShader(const std::string& name) {
  auto text = engine::Resources::Load<engine::TextAsset>("Shaders/" + name);
  if (!text) return {};
  try {
    return engine::Shader::Parse(text->text(), "Shaders/" + name, name);
  } catch (const std::exception&) {
    // A text that fails to parse counts like a missing one: Start turns the effect off instead of
    // letting the error escape.
    return {};
  }
}

}  // namespace

void PostMist::Start() {
  sh = FindShader(kShaderName);
  if (!sh) {
    doMist = false;
    return;
  }
  mat = engine::New<engine::Material>(sh->name());
  cam = gameObject()->GetComponent<engine::Camera>();
  tex = engine::New<engine::AlphaTexture>(PostMist3::texW, PostMist3::texH, "MistTex");
  mat->SetTexture("_MistTex", tex);
  ResetMist();
  if (cam) cam->clearFlags = engine::CameraClearFlags::Nothing;
  // Headless, a camera renders in the frame's render phase whenever it is
  // enabled on an active object.
  engine::Ref<PostMist> self(this);
  // The hook captures a Ref and tests it before use, so a call after the component is gone does
  // nothing.
  hook_ = engine::FrameLoop::Require().AddHook(engine::FramePhase::Render, [self] {
    if (self && self->cam && self->cam->enabled() && self->cam->gameObject()->activeInHierarchy())
      self->OnPostRender();
  });
}

void PostMist::OnDestroy() {
  // hook_ is 0 when Start gave up early, and the loop itself may be gone by now; in both cases
  // there is nothing to remove.
  if (hook_)
    if (auto* loop = engine::FrameLoop::Current()) loop->RemoveHook(hook_);
  hook_ = 0;
}

void PostMist::Update() {
  if (doMist) SetUnitPos();
}

void PostMist::ResetMist() {
  texs.clear();
  if (!tex) return;
  // Alpha holds visibility in this texture, so 0 means unseen.
  for (int32_t i = 0; i < tex->width(); ++i)
    for (int32_t j = 0; j < tex->height(); ++j) tex->SetPixel(i, j, engine::Color(1, 1, 1, 0));
}

void PostMist::SetUnitPos() {
  if (!engine::Input::GetMouseButtonUp(0) || !tex) return;
  const engine::Vector3 at = engine::Input::mousePosition();
  // At least 1, so that a screen without a size does not divide by zero.
  const float w = static_cast<float>(std::max(1, engine::Screen::width()));
  const float h = static_cast<float>(std::max(1, engine::Screen::height()));
  // On a 1920 x 1080 screen a release at (960, 540) becomes texel (16.5, 9.5). Sources pile up
  // here until ResetMist.
  texs.emplace_back(at.x / w * static_cast<float>(tex->width()), at.y / h * static_cast<float>(tex->height()), 7.0f);
  for (int32_t i = 0; i < tex->width(); ++i)
    for (int32_t j = 0; j < tex->height(); ++j) tex->SetPixel(i, j, white * MistTex::GetMistAmt(i, j, texs));
}

engine::Ref<engine::Material> PostMist::OnRenderImage() const { return doMist ? mat : nullptr; }

void PostMist::OnPostRender() {
  ++k;
  if (k % 5 == 0) {
    k = 0;
    if (tex) tex->Apply();
  }
}

}  // namespace OmbrelClient::Battle
