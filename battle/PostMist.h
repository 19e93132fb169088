#pragma once
// PostMist: a fog image effect on a camera. Its sight sources come only from
// the test input: a pointer released this frame adds a sight circle of 7
// texels where it was released, and every texel of the 33 x 19 texture is
// rewritten with its visibility (1 = seen). While doMist the camera's image
// passes through the effect's material (shader "MyShader/PostEffects/MistScr",
// which reads "_MistTex"); the texture is uploaded after every 5th render of
// the camera. Without the shader doMist is cleared at start and the image
// passes through unchanged. Main thread only.
#include <cstdint>
#include <vector>

#include "battle/MistTex.h"
#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class AlphaTexture;
class Camera;
class Material;
class Shader;
}  // namespace engine

namespace OmbrelClient::Battle {

class PostMist : public engine::Behaviour {
 public:
  static constexpr const char* kShaderName = "MyShader/PostEffects/MistScr";

  engine::Ref<engine::Shader> sh;
  engine::Ref<engine::Camera> cam;
  bool doMist = true;
  engine::Ref<engine::Material> mat;
  engine::Ref<engine::AlphaTexture> tex;
  int32_t k = 0;
  engine::Color white{1, 1, 1, 1};
  std::vector<MistTex> texs;

  PostMist() { texs.reserve(5); }

  void ResetMist();
  void SetUnitPos();

  // The camera's image pass: the material the image is drawn through, or
  // null when it is copied unchanged.
  engine::Ref<engine::Material> OnRenderImage() const;
  // After each render of the camera.
  void OnPostRender();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int hook_ = 0;  // the render-phase hook that stands for the camera's renders
};

}  // namespace OmbrelClient::Battle
