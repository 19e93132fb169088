#pragma once
// CharacterEffect: the behaviour on a unit model that sets the shader
// properties of the model's renderers (body, then weapons): the red outline
// of bosses, the warm white rim flash of a hit that fades in 0.25 s, the
// petrified grey mask and its revert to the normal shader, hiding and showing
// the renderer objects, and the visibility of the model's particle effects.
// The unit finds it on its object at creation; the unit's RenderManager
// binds it (InitRenderer) at the unit's start and forwards every request.
// Every change goes to each renderer's own material copy, so it reaches this
// model only. Main thread only; a missing renderer list, renderer, material
// or unit turns a step into nothing, and nothing is reported.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

namespace OmbrelClient::Character {

class Entity;

class CharacterEffect : public engine::Behaviour {
 public:
  enum class eShaderType : int32_t { Rimlight = 0, Petrifaction = 1 };
  enum class RimType : int32_t { None = 0, White = 1, Red = 2 };

  // The unit, bound by InitRenderer; held weakly (the unit holds this behaviour).
  engine::WeakRef<Entity> self;
  // The unit's renderers followed by its weapons' mesh renderers; absent
  // (nothing happens) until bound.
  std::optional<std::vector<engine::Ref<engine::Renderer>>> mrenderers;
  eShaderType mcurShaderType = eShaderType::Rimlight;
  float moutlineWidth = 0.08f;
  engine::Color moutlineColor{1, 0, 0, 1};
  engine::Color mrimlightColor_white{};
  engine::Color mrimlightColor_red{};
  float mtimeRimlight_white = 0;
  float mtimeRimlight_red = 0;
  float mrimlightWidth_white = 0;
  float mrimlightWidth_red = 0;
  bool mbIsHero = true;
  // Set by the render manager at start, cleared at stop, death and exit; no
  // step of this class reads it.
  bool isActive = false;

  void Awake() override;
  // The rim flash's fade, every frame while the unit is alive and unlocked.
  void Update() override;

  // Binds the unit and its renderers (plus the weapons' mesh renderers), the
  // normal look, then the outline, rim and layers of SetIsHero.
  void InitRenderer(const engine::Ref<Entity>& selfUnit);
  // Outline (red on bosses, none otherwise), no rim, white colour, and the
  // layer "Unit" for heroes, "Monster" otherwise; renderers named "Shadow..."
  // are left alone.
  void SetIsHero();
  void SetColor_Outline(const engine::Color& color);
  void SetOutlineWidth(float width);
  // The rim flash; nothing while locked, unbound or petrified.
  void UseRimlight();
  bool IsLockEffect() const;
  // The grey mask once; nothing while locked, unbound or already petrified.
  void UsePetrifaction();
  void SetShader(const std::string& shader);
  // Back to the normal shader with the look of SetIsHero.
  void RevertShader();
  void SetParticlesVisible(bool isShow);
  bool CheckRenderer(int32_t index) const;
  void HideModel();
  void RevertModel();

 private:
  // Each present renderer's own material (created on first read), with its renderer.
  template <class F>
  void EachMaterial(F&& f);
  engine::WeakRef<engine::GameObject> own_;  // the behaviour's own object
};

}  // namespace OmbrelClient::Character
