#pragma once
// PostMist2: a fog panel without companion camera or explored memory, made
// by Mist2Adapter (SetMist) on its camera: a quad on the layer "Ground" just
// beyond the camera's near plane with a 32 x 18 texture of fog density
// (1 - visibility) for the shader "MyShader/PostEffects/MistPanel". Its sight
// sources come from the test input (a released pointer adds a circle of 7
// texels) or from PassEntityight, whose sources are in the 33 x 19 texel
// space of the main fog panel. The texture is uploaded every 10th late
// frame. Instance is the one panel; a destroyed panel counts as absent.
// Main thread only.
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
}  // namespace engine

namespace OmbrelClient::Battle {

class PostMist2 : public engine::Behaviour {
 public:
  static constexpr int32_t kTexW = 32;
  static constexpr int32_t kTexH = 18;
  static constexpr const char* kShaderName = "MyShader/PostEffects/MistPanel";

  engine::Ref<engine::AlphaTexture> tex;
  bool doMist = true;
  engine::Ref<engine::Material> mat;
  int32_t k = 0;
  engine::Color white{1, 1, 1, 1};
  std::vector<MistTex> texs;

  PostMist2() { texs.reserve(5); }

  static engine::Ref<PostMist2>& Instance();
  // Creates the panel for cam; nothing while a panel exists or without cam.
  static void SetMist(const engine::Ref<engine::Camera>& cam);

  void SetUnitPos();
  void SetTexel();
  void PassEntityight(const std::vector<Entityight>& sights);
  void ResetMist();

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
};

// Mist2Adapter: on a camera, makes the PostMist2 panel for that camera
// before its first frame.
class Mist2Adapter : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace OmbrelClient::Battle
