/*
 * Fades the picture of a camera to grey and back. Start redirects the camera beside it into a
 * texture, and CreatePlane adds a second camera that sees only a quad showing that texture.
 * DoGrayOnEffect and Finish merely set the fade state; Update advances it and writes the amount
 * into the quad's material. When the fade-out ends, the first camera draws to its normal target
 * again.
 */
#include "ui/Gray.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "core/context/ClientContext.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Shader.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"

namespace {

struct GrayStatics : OmbrelClient::ClientContext::Part {
  engine::Ref<Gray> instance;
};

// A shader of the content: its text under Resources/Shaders/<name>.
engine::Ref<engine::Shader> FindShader(const std::string& name) {
  auto text = engine::Resources::Load<engine::TextAsset>("Shaders/" + name);
  if (!text) return {};
  // A shader that cannot be parsed is treated like a missing one, and Start then leaves the effect
  // off.
  try {
    return engine::Shader::Parse(text->text(), "Shaders/" + name, name);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

engine::Ref<Gray> Gray::instance() { return OmbrelClient::ClientContext::Of<GrayStatics>().instance; }

// Stays true through the fade-out, until Update clears doGray at its end.
bool Gray::IsGreying() {
  // Read in place: every bar and number asks each frame.
  const engine::Ref<Gray>& g = OmbrelClient::ClientContext::Of<GrayStatics>().instance;
  return g && g->enabled() && g->doGray;
}

float Gray::amount() const { return pMat ? pMat->GetFloat("amt") : 0.0f; }

void Gray::SetAmount(float value) {
  if (pMat) pMat->SetFloat("amt", value);
}

void Gray::DoGrayOnEffect(float fadeInSeconds) {
  set_enabled(true);
  doGray = true;
  fin = true;
  fadeIn = fadeInSeconds;
  fadeInTimer = 0;
  fout = false;
  // Puts back what the end of a fade-out took away. Before Start has run, rt and gr are still
  // empty and are skipped.
  if (rt && cam) cam->targetTexture = rt;
  if (gr) gr->SetActive(true);
}

void Gray::Finish(float fadeOutSeconds) {
  doGray = true;
  fout = true;
  fadeOut = fadeOutSeconds;
  fadeOutTimer = 0;
  fin = false;
}

void Gray::Start() {
  OmbrelClient::ClientContext::Of<GrayStatics>().instance = engine::Ref<Gray>(this);
  sh = FindShader(kShaderName);
  if (!sh) {
    doGray = false;
    return;
  }
  cam = gameObject()->GetComponent<engine::Camera>();
  if (!cam) {
    // Nothing to grey: the effect needs the camera it sits beside.
    doGray = false;
    return;
  }
  // Must come before the texture is assigned below, as it creates pMat.
  CreatePlane();
  // A screen side smaller than rtScal would divide to 0, so each side is kept at 1 or more.
  rt = engine::New<engine::RenderTexture>(std::max(1, engine::Screen::width() / rtScal),
                                          std::max(1, engine::Screen::height() / rtScal), 16);
  cam->targetTexture = rt;
  pMat->SetTexture("_MainTex", rt);
}

void Gray::CreatePlane() {
  // The quad is made without a collider, as nothing may hit it.
  auto quad = engine::GameObject::Create("Quad");
  quad->set_layer(engine::LayerMask::NameToLayer("LockUI"));
  auto renderer = quad->AddComponent<engine::Renderer>();
  renderer->set_sharedMaterial(engine::New<engine::Material>(sh->name()));
  renderer->castShadows = false;
  renderer->receiveShadows = false;

  gr = engine::GameObject::Create(kCameraName);
  engine::Transform* grT = gr->transform();
  grT->SetParent(cam->transform(), true);
  grT->set_position(engine::Vector3(0, 0, 0));
  grT->set_localScale(engine::Vector3(1, 1, 1));
  grT->set_localRotation(engine::Quaternion::identity);
  auto grCam = gr->AddComponent<engine::Camera>();
  // Copied first, so the settings below override the copy. The source camera has not been given rt
  // yet, so the copy cannot take it as its own target.
  grCam->CopyFrom(*cam);
  grCam->cullingMask = engine::LayerMask::GetMask({"LockUI"});
  // A higher depth draws this camera after the one it covers.
  grCam->depth = cam->depth + 0.2f;
  grCam->farClipPlane = grCam->nearClipPlane + 2;

  // The quad sits just beyond the near plane and is scaled to fill the view at that distance. With
  // a near plane of 0.3 and a 60 degree field of view, n is 0.32, t about 0.577 and the height
  // about 0.37; the width is that times the aspect.
  const float n = grCam->nearClipPlane + 0.02f;
  const float t = std::tan(cam->fieldOfView * 0.5f * 0.017453292f);
  engine::Transform* q = quad->transform();
  q->SetParent(grT, false);
  q->set_localRotation(engine::Quaternion::identity);
  q->set_localPosition(engine::Vector3(0, 0, n));
  q->set_localScale(engine::Vector3(2 * t * n * grCam->aspect(), 2 * t * n, 1));
  pMat = renderer->sharedMaterial();
}

void Gray::Update() {
  if (!doGray) return;
  const float dt = engine::Time::deltaTime();
  if (fin) {
    fadeInTimer = std::min(fadeInTimer + dt, fadeIn);
    // Rises to 0.9 and holds there until Finish. With fadeIn 2 it is 0.5 after one second and
    // reaches 0.9 at 1.8; a zero time gives 0.9 at once.
    SetAmount(fadeIn > 0 ? std::min(0.9f, fadeInTimer / fadeIn) : 0.9f);
  }
  if (fout) {
    fadeOutTimer += dt;
    if (fadeOutTimer > fadeOut) {
      // Clamped so that the last amount written below is exactly 0.
      fadeOutTimer = fadeOut;
      doGray = false;
      set_enabled(false);
      if (cam) cam->targetTexture = nullptr;
      if (gr) gr->SetActive(false);
    }
    // Falls from 1: with fadeOut 2, half a second gives 0.75. The test avoids dividing by a zero
    // time.
    SetAmount(fadeOut > 0 ? 1 - fadeOutTimer / fadeOut : 0);
  }
}
