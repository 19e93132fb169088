/*
 * Changes a unit's look through the materials of its renderers: rim light flashes, outline, the
 * petrified shader, and hiding the model or its particles. InitRenderer comes first, as it binds
 * the unit and builds the list that the material and model steps walk; without a list they touch
 * no renderer. UseRimlight starts two timers and Update runs them down, white before red.
 * Petrifaction blocks new flashes until RevertShader sets the type back.
 */
#include "units/CharacterEffect.h"

#include "core/text/MyColor.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "scene_control/ParticleAdapter.h"
#include "units/Entity.h"
#include "units/ShaderType.h"

namespace OmbrelClient::Character {

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr float kWhiteFade = 4;  // a flash of width 1 is gone after 0.25 s
// A red timer of 1 would last 1/24 s, about 0.04 s. Awake sets the red width to 0, and while it
// stays 0 the red step is skipped.
constexpr float kRedFade = 24;

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

void CharacterEffect::Awake() {
  own_ = gameObjectRef();
  mrimlightColor_white = Utils::MyColor::White2;
  mrimlightColor_red = Utils::MyColor::Red2;
  mrimlightWidth_white = 1;
  mrimlightWidth_red = 0;
}

template <class F>
void CharacterEffect::EachMaterial(F&& f) {
  if (!mrenderers) return;
  const auto renderers = *mrenderers;  // a step may rebind the list
  for (const auto& r : renderers) {
    if (!r) continue;
    if (auto m = r->material()) f(*r, *m);
  }
}

void CharacterEffect::InitRenderer(const engine::Ref<Entity>& selfUnit) {
  self = selfUnit;
  // A null unit, or one without renderers, leaves an earlier list in place.
  if (selfUnit && !selfUnit->mrenders.empty()) {
    std::vector<engine::Ref<engine::Renderer>> list(selfUnit->mrenders.begin(), selfUnit->mrenders.end());
    // Weapon meshes join the list, so flashes and shader changes cover them too.
    for (const auto& weapon : selfUnit->Weapons)
      if (weapon)
        if (auto mesh = weapon->GetComponent<engine::MeshRenderer>()) list.emplace_back(mesh);
    mrenderers = std::move(list);
  }
  mcurShaderType = eShaderType::Rimlight;
  SetIsHero();
}

void CharacterEffect::SetIsHero() {
  const engine::Ref<Entity> unit = self.lock();
  if (!unit) return;
  mbIsHero = unit->isHero();
  const bool boss = unit->isBoss();
  // An unknown layer name gives -1, which the check at the end of the loop turns into no layer
  // change.
  const int32_t layer = engine::LayerMask::NameToLayer(mbIsHero ? "Unit" : "Monster");
  if (!mrenderers) return;
  const auto renderers = *mrenderers;
  for (const auto& r : renderers) {
    // Tested by prefix, so "Shadow1" also keeps its material and layer.
    if (!r || StartsWith(r->name(), "Shadow")) continue;
    if (auto m = r->material()) {
      if (boss) {
        m->SetColor("_OutlineColor", moutlineColor);
        m->SetFloat("_OutlineWidth", moutlineWidth);
      } else {
        m->SetFloat("_OutlineWidth", 0);
      }
      m->SetFloat("_RimWidth", 0);
      m->SetColor("_Color", kWhite);
    }
    if (auto* go = r->gameObject(); go && layer >= 0) go->set_layer(layer);
  }
}

void CharacterEffect::SetColor_Outline(const engine::Color& color) {
  // Stored even without a list, because SetIsHero writes it again for a boss.
  moutlineColor = color;
  EachMaterial([&](engine::Renderer&, engine::Material& m) {
    m.SetColor("_Color", kWhite);
    m.SetColor("_OutlineColor", color);
    m.SetFloat("NBlendV", 0);
  });
}

void CharacterEffect::SetOutlineWidth(float width) {
  // The width is not stored: the next SetIsHero writes moutlineWidth for a boss and 0 for others.
  EachMaterial([&](engine::Renderer&, engine::Material& m) { m.SetFloat("_OutlineWidth", width); });
}

bool CharacterEffect::IsLockEffect() const {
  const engine::Ref<Entity> unit = self.lock();
  // The lock counts only while the unit lives; a missing or dead unit reads as unlocked.
  return unit && unit->isLive() && unit->isLockCharaEffect;
}

void CharacterEffect::UseRimlight() {
  if (IsLockEffect() || !mrenderers || mcurShaderType == eShaderType::Petrifaction) return;
  EachMaterial([&](engine::Renderer&, engine::Material& m) {
    m.SetColor("_RimColor", mrimlightColor_white);
    m.SetFloat("_RimWidth", mrimlightWidth_white);
  });
  mtimeRimlight_white = mrimlightWidth_white;
  mtimeRimlight_red = mrimlightWidth_red;
}

void CharacterEffect::Update() {
  const engine::Ref<Entity> unit = self.lock();
  // For a dead or locked unit the timers stand still and the materials keep their last values.
  if (!unit || !unit->isLive() || IsLockEffect()) return;
  const float dt = engine::Time::deltaTime();
  // The timer doubles as the rim width. From 1 with frames of 0.1 s it writes 1, 0.6 and 0.2, then
  // falls below 0 and the next frame takes another branch.
  if (mtimeRimlight_white > 0) {
    const float width = mtimeRimlight_white;
    EachMaterial([&](engine::Renderer&, engine::Material& m) {
      m.SetColor("_RimColor", mrimlightColor_white);
      m.SetFloat("_RimWidth", width);
    });
    mtimeRimlight_white -= kWhiteFade * dt;
  } else if (mtimeRimlight_red > 0) {
    EachMaterial([&](engine::Renderer&, engine::Material& m) {
      m.SetColor("_RimColor", kBlack);
      m.SetColor("_Color", mrimlightColor_red);
      m.SetFloat("_RimWidth", 1);
    });
    mtimeRimlight_red -= kRedFade * dt;
  } else {
    EachMaterial([&](engine::Renderer&, engine::Material& m) {
      m.SetColor("_RimColor", mrimlightColor_white);
      m.SetFloat("_RimWidth", 0);
    });
  }
}

void CharacterEffect::UsePetrifaction() {
  if (IsLockEffect() || !mrenderers || mcurShaderType == eShaderType::Petrifaction) return;
  mcurShaderType = eShaderType::Petrifaction;
  SetShader(ShaderType::GRAY_SHADER);
}

void CharacterEffect::SetShader(const std::string& shader) {
  EachMaterial([&](engine::Renderer&, engine::Material& m) { m.set_shader(shader); });
}

void CharacterEffect::RevertShader() {
  mcurShaderType = eShaderType::Rimlight;
  SetShader(ShaderType::RIM_SHADER);
  // The outline, rim and colour values are written again after the shader change, which needs a
  // bound unit.
  if (self) SetIsHero();
}

void CharacterEffect::SetParticlesVisible(bool isShow) {
  engine::GameObject* go = gameObject();
  if (!go) return;
  for (const auto& adapter : go->GetComponentsInChildren<ParticleAdapter>(true))
    if (adapter) adapter->ShowRenders(isShow);
  for (const auto& ps : go->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    if (!ps) continue;
    // False leaves child systems out, since the loop visits each of them itself, inactive ones
    // included.
    if (isShow) ps->Play(false);
    else ps->Stop(false);
  }
}

// True marks an entry to pass over: out of range, null, or named exactly "Shadow" or
// "MonsterSelect". Without a list the answer is false for any index.
bool CharacterEffect::CheckRenderer(int32_t index) const {
  if (!mrenderers) return false;
  if (index < 0 || index >= static_cast<int32_t>(mrenderers->size())) return true;
  const auto& r = (*mrenderers)[index];
  if (!r) return true;
  return r->name() == "Shadow" || r->name() == "MonsterSelect";
}

void CharacterEffect::HideModel() {
  if (!mrenderers) return;
  const auto renderers = *mrenderers;
  for (const auto& r : renderers)
    if (r)
      if (auto* go = r->gameObject()) go->SetActive(false);
}

// Activates every listed object, even one that was already inactive before HideModel.
void CharacterEffect::RevertModel() {
  if (!mrenderers) return;
  const auto renderers = *mrenderers;
  for (const auto& r : renderers)
    if (r)
      if (auto* go = r->gameObject()) go->SetActive(true);
}

}  // namespace OmbrelClient::Character
