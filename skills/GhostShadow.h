#pragma once
// GhostShadow: fading after-images of a unit's model. While playing it makes
// one after-image when asked (Play(true), for the next frame) and, with the
// timer on, one every 1 / mshadowNumPerSecond seconds: a new object
// "<name>_Ghost" at the object's place (Euler -90, y, z) and scale, showing a
// copy of the model renderer's mesh with a material of the shader
// "MyShader/GhostShadow" and the model's "_MainTex". Each physics step its
// "_Color" blends from mstartColor to mendColor over mduration seconds of
// scaled time; then, or as soon as playing is off, it is destroyed at once.
// Destroying the component stops its after-images and destroys the living
// ones with it. The engine draws nothing headless, so the model renderer is
// the first renderer among the object's children and its pose is the mesh of
// its object's filter. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

namespace OmbrelClient::Skills {

class GhostShadow : public engine::Behaviour {
 public:
  static constexpr const char* kShader = "MyShader/GhostShadow";

  engine::Ref<engine::Renderer> mrenderer;
  engine::Color mstartColor{1, 0, 0, 1};
  engine::Color mendColor{0.5f, 0, 0, 0};
  float mduration = 0.5f;
  bool mautoBakeShadow = true;
  int32_t mshadowNumPerSecond = 6;
  bool PlayEffect = false;
  float mtime = 0;
  std::string name_;
  std::string mghostShader;
  bool isPlay = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Play(bool b);

  // The after-images alive now.
  const std::vector<engine::Ref<engine::GameObject>>& Ghosts() const { return ghosts_; }

 private:
  void StartGhost();
  static engine::Routine Fade(engine::Ref<GhostShadow> self, engine::Ref<engine::GameObject> ghost);
  std::vector<engine::Ref<engine::GameObject>> ghosts_;
};

}  // namespace OmbrelClient::Skills
