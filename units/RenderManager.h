#pragma once
// RenderManager: the unit component that owns the unit's look. Its init puts
// the battle materials on the model and shows it; its start binds the model's
// CharacterEffect to the unit's renderers and asks the HUD for the unit's
// health bar; a wound flashes the rim light; death and exit revert the shader
// and clear the surface (marks, outline, running effects, shadow, health
// bar), except while the battle is being prepared. It puts the battle or show
// materials on the model, hides and shows it, switches its renderers and
// particle systems, petrifies it and dissolves a dying body over 1.6 s.
// The per-renderer shader work is the CharacterEffect's; this decides when.
//
// The unit's create chain adds it (Entity::surface); the unit's one-line
// operations forward here. Main thread only. The dissolve routines run on the
// component's task group, stopped by init, stop, exit and ClearEffects. A
// missing unit, CharacterEffect, renderer, material or bar makes a step do
// nothing; nothing is reported.
//
// The health bar is the HUD's: what the Lua view answers ("CharacterViewCtrl"
// "CreateHudBar" with the unit) is kept in the unit's `mHpBar` when it is a
// UIBloodBar (by its registered class name); a failing view is logged and
// leaves the unit without a bar. What the bar shows and how it follows the
// unit is the HUD's own. UpdateHUDBar has no effect here.
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"
#include "engine/runtime/Routine.h"
#include "units/MaterialType.h"
#include "units/UnitComponent.h"

namespace engine {
class GameObject;
class Material;
class ParticleSystem;
class Renderer;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace OmbrelClient::Tasks {
class Task;
}

namespace OmbrelClient::Character {

class CharacterEffect;

class RenderManager : public UnitComponent {
 public:
  RenderManager();
  explicit RenderManager(const engine::Ref<Entity>& self);

  engine::Ref<engine::Transform> mTargetIcon;     // returned by MarkAsTarget; nothing assigns it
  engine::Ref<engine::Transform> mainPlayerIcon;  // released by the clears; nothing assigns it
  engine::WeakRef<engine::GameObject> cacheGameObj;  // the unit's object (which holds the unit)
  float animTime = 0;
  std::vector<engine::Ref<engine::Material>> mats;  // material copies destroyed at exit
  engine::Ref<engine::Transform> ShadowTexture;     // released by HideShadow; nothing assigns it
  std::vector<engine::Ref<engine::ParticleSystem>> mparticles;
  float mfTime = 0;  // dissolve progress, 0 to 1
  std::shared_ptr<Tasks::Task> DissolveEffect_Task;

  engine::Ref<CharacterEffect> mCharacterEffect() const;
  const std::vector<engine::Ref<engine::Renderer>>* mRenders() const;
  const std::vector<engine::Ref<engine::ParticleSystem>>& mParticles() const { return mparticles; }
  void set_mParticles(std::vector<engine::Ref<engine::ParticleSystem>> v) { mparticles = std::move(v); }
  engine::Ref<engine::SkinnedMeshRenderer> mSkinnedRenderer() const;
  // The skinned renderer's own material copy; none without the renderer.
  engine::Ref<engine::Material> mMaterial() const;
  void set_mMaterial(const engine::Ref<engine::Material>& m);
  // The dissolve template ("Material/Death", loaded once per client): a new
  // copy on every read, none while there is no template.
  static engine::Ref<engine::Material> DeathMat();
  static void set_DeathMat(const engine::Ref<engine::Material>& m);

  void OnInit() override;
  void OnStart() override;
  void OnStop() override;
  void OnWound(const engine::Ref<Entity>& attacker, float damage) override;
  void OnDeath(const engine::Ref<Entity>& attacker) override;
  void OnExit() override;

  void SetMaterial(MaterialType type);
  void RevertModel();
  void HideModel();
  void Add2Mats(const engine::Ref<engine::Material>& mat);
  void ClearSurface();
  void ShowRimLight();
  void RevertShader();
  void ClearOutline();
  void ClearEffects();
  void ShowPetrifaction();
  void SetParticlesVisible(bool isShow);
  void EnableAllRenders(bool b);
  void Dissolve(float time);
  engine::Ref<engine::Transform> MarkAsTarget();
  void ClearTarget();
  engine::Ref<engine::Transform> MarkAsMainPlayer() { return mainPlayerIcon; }
  void ClearMainPlayer();
  void ClearTargetAndMainPool();
  void HideShadow();
  // The HUD's health bar: made through the Lua view when the battle shows
  // bars, kept in the unit's mHpBar; destroyed with the surface.
  void CreateHUDBar();
  void DestroyHUDBar();
  // No effect.
  void UpdateHUDBar() {}
  void MarkAsPlayer(bool) {}
  void MarkAsAttacker(const engine::Ref<Entity>&) {}
  void ShowShadow() {}
  void DestroyHUDBarCallBack() {}
  void DestroyHUDText() {}

 private:
  static engine::Ref<engine::Material>& deathMat();
  static engine::Routine DissolveSteps(std::weak_ptr<UnitComponent> weak);
  static engine::Routine DissolveEnd(std::weak_ptr<UnitComponent> weak, float time);
};

}  // namespace OmbrelClient::Character
