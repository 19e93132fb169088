#pragma once
// PostMist3: the fog of war's panel, a quad in front of the battle camera
// holding a 33 x 19 fog texture in screen space (alpha = fog density). Every
// 15th frame while doMist is set it reads the LM side's units from the unit
// registry (heroes and monsters, then buildings), turns each into a sight
// circle of 7 texels and rewrites the fog texture and, from the map ruler's
// explored memory around the companion camera's cell, the mask texture. In
// late frames it uploads the mask (6th of every ten) and the fog (10th) and
// flushes the fog into the ruler's memory every 17th. A companion camera
// ("CompanyCamera") renders the layers "Map" and "Ground" into `bg`.
//
// The panel exists only after SetMistPerspect with the battle camera; until
// then Instance is null and no screen point is in fog. A destroyed panel
// (its camera's scene gone) counts as absent, so the next battle's call makes
// a new one. Health bars ask MaskBy. Main thread only.
#include <cstdint>
#include <vector>

#include "battle/MistTex.h"
#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class AlphaTexture;
class Camera;
class GameObject;
class Material;
class RenderTexture;
}  // namespace engine

class PostMist3 : public engine::Behaviour {
 public:
  using MistTex = OmbrelClient::Battle::MistTex;
  using Entityight = OmbrelClient::Battle::Entityight;

  static constexpr int32_t texW = 33;
  static constexpr int32_t texH = 19;
  static constexpr float kUnitSight = 7;
  static constexpr const char* kShaderName = "MyShader/PostEffects/MistPanelBg";

  engine::Ref<engine::AlphaTexture> tex;
  engine::Ref<engine::AlphaTexture> mask;
  bool doMist = true;
  engine::Ref<engine::Material> mat;
  engine::Ref<engine::RenderTexture> bg;
  engine::Ref<engine::GameObject> bgCam;
  int32_t c = 0;
  int32_t p = 0;
  int32_t k = 0;
  int32_t k2 = 0;
  engine::Color white{1, 1, 1, 1};
  std::vector<MistTex> texs;

  PostMist3() { texs.reserve(5); }

  // The one fog panel, or null.
  static engine::Ref<PostMist3>& Instance();
  static bool& mistOn();

  // Creates the fog panel for cam; nothing while a panel exists or without cam.
  static void SetMistPerspect(const engine::Ref<engine::Camera>& cam);
  static engine::Ref<engine::RenderTexture> CreateCompanyCam(const engine::Ref<engine::Camera>& camBat,
                                                            PostMist3& p3);

  // Whether the screen point lies in fog (visibility below 0.5).
  bool MaskBy(int32_t sx, int32_t sy) const;
  void ReadEntity();
  void PassEntityight(const std::vector<Entityight>& sights);
  void SetTexel();
  void ResetMist();
  // Test entry: a released pointer adds a sight source where it was released.
  void SetUnitPos();

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
};
