/*
 * Places grey-screen effects on the battle camera's object and fades them in or out. The placing
 * calls look the battle camera up anew and store the Gray they add in gr, which FinishGray later
 * acts on; effects placed earlier on the same object are not tracked. DoGrayBat1 and DoGrayBat2
 * also give the battle camera depth 5 and deal with other cameras.
 */
#include "battle/PostEffectX.h"

#include "core/context/ClientContext.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "scene_control/BattleCameraMgr.h"
#include "scene_control/HomeCameraMgr.h"
#include "ui/Gray.h"

namespace OmbrelClient::Battle {

namespace {

struct PostEffectXStatics : ClientContext::Part {
  engine::Ref<Gray> gr;
};

// The battle camera, or null without a battle camera manager or its camera.
engine::Ref<engine::Camera> BattleCamera() {
  auto mgr = BattleCameraMgr::Instance();
  return mgr ? mgr->BattleCamera() : nullptr;
}

// A new Gray on the battle camera's object, kept in gr and faded in.
void PlaceGray(const engine::Ref<engine::Camera>& cam) {
  PostEffectX::gr() = cam->gameObject()->AddComponent<Gray>();
  if (auto& g = PostEffectX::gr()) g->DoGrayOnEffect(1);
}

engine::Ref<engine::Camera> CameraAt(const char* path) {
  auto go = engine::GameObject::Find(path);
  return go ? go->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace

engine::Ref<Gray>& PostEffectX::gr() { return ClientContext::Of<PostEffectXStatics>().gr; }

void PostEffectX::FinishGray() {
  if (auto& g = gr()) g->Finish(1);
}

void PostEffectX::DoGray() {
  auto cam = BattleCamera();
  // A Gray that went with its object tests false, so a new one is placed on the present camera; a
  // living one is only faded in again.
  if (cam && !gr()) gr() = cam->gameObject()->AddComponent<Gray>();
  if (auto& g = gr()) g->DoGrayOnEffect(1);
}

void PostEffectX::DoGrayBat() {
  if (auto cam = BattleCamera()) PlaceGray(cam);
}

std::string PostEffectX::DoGrayBat1() {
  auto battle = BattleCamera();
  // Checked before any camera is touched, so that the others are not switched off with no battle
  // camera to draw in their place.
  if (!battle) return "";
  battle->depth = 5;
  std::string trace;
  if (auto effectCam = CameraAt("ViewRoot/UIEffectCamera")) {
    effectCam->clearFlags = engine::CameraClearFlags::Nothing;
    effectCam->set_enabled(false);
    trace += " effectCam.dx ";
  }
  if (auto home = CameraAt("CameraRoot/HomeCameraRoot")) {
    home->set_enabled(false);
    trace += " homeCam.dx ";
  }
  if (auto test = CameraAt("CameraRoot/TestCameraRoot")) {
    test->set_enabled(false);
    trace += " TestCam.dx ";
  }
  // The cameras that still draw, as the scene lists them.
  for (const auto& cam : engine::FindObjectsOfType<engine::Camera>()) {
    // Cameras switched off by path above are no longer enabled and so are not traced a second time
    // here.
    if (cam == battle || !cam->enabled()) continue;
    cam->set_enabled(false);
    trace += " foreach:" + cam->gameObject()->name() + ".dx ";
  }
  if (auto homeMgr = HomeCameraMgr::Instance()) {
    if (homeMgr->mhomeCamera) homeMgr->mhomeCamera->set_enabled(false);
    // Written whenever the manager exists, even if its camera is null or already off, so "
    // homeCam.dx " can stand twice in one trace.
    trace += " homeCam.dx ";
  }
  PlaceGray(battle);
  return trace;
}

void PostEffectX::DoGrayBat2() {
  if (auto effect = engine::GameObject::Find("ViewRoot/UIEffectCamera")) engine::Destroy(effect);
  auto battle = BattleCamera();
  if (!battle) return;
  battle->depth = 5;
  PlaceGray(battle);
}

}  // namespace OmbrelClient::Battle
