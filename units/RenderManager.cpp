/*
 * Turns a unit's life events into changes of its look and tears that look down again at death and
 * exit. Renderers, materials and the health bar stay on the unit and are fetched through self() on
 * each call, so a missing unit simply ends a step. The dissolve is two routines on one task group:
 * one raises the amount frame by frame, the other waits, stops the first, then hides and removes a
 * dead unit. Whatever stops the group ends a running dissolve too, so a death that clears the
 * surface has to come before the Dissolve call.
 */
#include "units/RenderManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "core/tasks/CoroutineManager.h"
#include "engine/assets/Resources.h"
#include "engine/base/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "lua_host/Util.h"
#include "units/CharacterEffect.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr float kDissolveRate = 0.625f;  // fully dissolved after 1.6 s
// Counted from the end of the dissolve: after Dissolve(3) the body is hidden at 3 s and due for
// removal at 5 s.
constexpr float kRemoveDelay = 2.0f;
constexpr float kMainPlayerIconDelay = 0.2f;

// RenderManager's class-wide dissolve template, one per client.
struct RenderManagerStatics : ClientContext::Part {
  // While this is empty, each init and each DeathMat read tries the load again.
  engine::Ref<engine::Material> deathMat;
};

// Matches at any position, so "wuqi_dao" contains "wuqi".
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Whether the object is the HUD's health bar (its class or a base registered
// as "UIBloodBar"): the bar's class belongs to the HUD, above the unit model.
bool IsBloodBar(const engine::Object& o) {
  // Climbs from the object's own class through its bases, so a class derived from the bar counts
  // as one.
  for (const engine::TypeInfo* t = engine::TypeRegistry::Of(o); t; t = t->base)
    if (t->shortName == "UIBloodBar") return true;
  return false;
}

}  // namespace

RenderManager::RenderManager() { mats.reserve(4); }
RenderManager::RenderManager(const engine::Ref<Entity>& self) : UnitComponent(self) { mats.reserve(4); }

// ---- properties

engine::Ref<engine::Material>& RenderManager::deathMat() { return ClientContext::Of<RenderManagerStatics>().deathMat; }

// The copy keeps a caller's changes away from the template that Dissolve reads.
engine::Ref<engine::Material> RenderManager::DeathMat() {
  auto& held = deathMat();
  if (!held) held = engine::Resources::Load<engine::Material>("Material/Death");
  return held ? engine::Material::Copy(*held) : engine::Ref<engine::Material>();
}

// Keeps the given material itself, not a copy. Set before a unit's init, it also spares OnInit the
// load.
void RenderManager::set_DeathMat(const engine::Ref<engine::Material>& m) { deathMat() = m; }

engine::Ref<CharacterEffect> RenderManager::mCharacterEffect() const {
  auto unit = self();
  return unit ? unit->mcharacterEffect : engine::Ref<CharacterEffect>();
}

// Points into the unit's own list, so it must not be kept beyond the unit's life.
const std::vector<engine::Ref<engine::Renderer>>* RenderManager::mRenders() const {
  auto unit = self();
  return unit ? &unit->mrenders : nullptr;
}

engine::Ref<engine::SkinnedMeshRenderer> RenderManager::mSkinnedRenderer() const {
  auto unit = self();
  return unit ? unit->mrender : engine::Ref<engine::SkinnedMeshRenderer>();
}

// Being the renderer's own copy, it takes the dissolve's values without touching the shared battle
// material.
engine::Ref<engine::Material> RenderManager::mMaterial() const {
  auto r = mSkinnedRenderer();
  return r ? r->material() : engine::Ref<engine::Material>();
}

void RenderManager::set_mMaterial(const engine::Ref<engine::Material>& m) {
  if (auto r = mSkinnedRenderer()) r->set_material(m);
}

// ---- hooks

void RenderManager::OnInit() {
  // A routine left over from earlier, such as an unfinished dissolve, would go on writing to the
  // fresh look.
  mCoroutineManager->StopAllCoroutine();
  cacheGameObj = gameObject();
  if (!deathMat()) deathMat() = engine::Resources::Load<engine::Material>("Material/Death");
  SetMaterial(MaterialType::Battle);
  RevertModel();
}

void RenderManager::OnStart() {
  if (auto effect = mCharacterEffect()) {
    // The renderers are bound first, so the effect is switched on with them in place.
    effect->InitRenderer(self());
    effect->isActive = true;
  }
  CreateHUDBar();
}

void RenderManager::OnStop() {
  // Only running work ends here; marks, bar and model are left to death and exit.
  mCoroutineManager->StopAllCoroutine();
  if (auto effect = mCharacterEffect()) effect->isActive = false;
}

// A wound hands its signed change: a loss is negative. The rim flashes for a
// loss; a heal (positive) does not flash.
void RenderManager::OnWound(const engine::Ref<Entity>&, float damage) {
  // A change of -30 on a live unit flashes; 0, 50 or a unit no longer live does not.
  auto unit = self();
  if (unit && unit->isLive() && damage < 0) ShowRimLight();
}

void RenderManager::OnDeath(const engine::Ref<Entity>&) {
  // Needed besides the revert in ClearEffects, because ClearSurface returns at once while the
  // battle is being prepared.
  RevertShader();
  if (auto effect = mCharacterEffect()) effect->isActive = false;
  ClearSurface();
}

void RenderManager::OnExit() {
  // Stopped directly, since ClearSurface may return early and a dissolve step must not meet the
  // materials destroyed below.
  mCoroutineManager->StopAllCoroutine();
  if (auto effect = mCharacterEffect()) effect->isActive = false;
  // Covers a body that never dissolved; Add2Mats keeps one that did from being listed, and
  // destroyed, twice.
  if (auto m = mMaterial()) Add2Mats(m);
  // The loop walks a local list that no call can change, and clear() leaves the moved-from member
  // surely empty.
  const auto owned = std::move(mats);
  mats.clear();
  for (const auto& m : owned)
    if (m) engine::DestroyImmediate(m);
  ClearSurface();
  HideModel();
}

// ---- materials

void RenderManager::SetMaterial(MaterialType type) {
  auto unit = self();
  if (!unit || unit->mMaterials.empty()) return;
  const auto& M = unit->mMaterials;
  // A copy, so a change to the unit's renderers cannot upset the loops. A type other than Show and
  // Battle matches neither branch and changes nothing.
  const auto renderers = unit->mrenders;
  if (type == MaterialType::Show) {
    if (M.size() < 2 || !M[1]) return;
    for (const auto& r : renderers)
      if (r && !Contains(r->name(), "wuqi")) r->set_sharedMaterial(M[1]);
  } else if (type == MaterialType::Battle) {
    engine::GameObject* own = unit->gameObject();
    const bool princess = own && own->name() == "bailonggongzhu";
    for (const auto& r : renderers) {
      if (!r) continue;
      // This part wears the third material, or an empty one when there are fewer than three. It is
      // handled before the M[0] check, so it is set even without a battle material.
      if (princess && r->name() == "Object002") {
        r->set_sharedMaterial(M.size() > 2 ? M[2] : engine::Ref<engine::Material>());
        continue;
      }
      if (!M[0]) continue;
      r->set_sharedMaterial(M[0]);
      // These four writes go to the shared material itself, so everything that wears it changes
      // with this unit.
      M[0]->SetColor("_Color", kWhite);
      M[0]->SetFloat("_RimWidth", 0);
      M[0]->SetFloat("_OutlineWidth", 0);
      M[0]->SetFloat("_Cutoff", 0.5f);
    }
  }
}

void RenderManager::Add2Mats(const engine::Ref<engine::Material>& mat) {
  if (std::find(mats.begin(), mats.end(), mat) == mats.end()) mats.push_back(mat);
}

// ---- look

void RenderManager::RevertModel() {
  if (auto effect = mCharacterEffect()) effect->RevertModel();
}
void RenderManager::HideModel() {
  if (auto effect = mCharacterEffect()) effect->HideModel();
}
void RenderManager::ShowRimLight() {
  if (auto effect = mCharacterEffect()) effect->UseRimlight();
}
void RenderManager::RevertShader() {
  if (auto effect = mCharacterEffect()) effect->RevertShader();
}
void RenderManager::ClearOutline() {
  if (auto effect = mCharacterEffect()) effect->SetOutlineWidth(0);
}
void RenderManager::ShowPetrifaction() {
  if (auto effect = mCharacterEffect()) effect->UsePetrifaction();
}
void RenderManager::SetParticlesVisible(bool isShow) {
  if (auto effect = mCharacterEffect()) effect->SetParticlesVisible(isShow);
}

// A dissolve halts at its current amount, and its end, which would hide and remove the unit, does
// not come.
void RenderManager::ClearEffects() {
  mCoroutineManager->StopAllCoroutine();
  RevertShader();
}

void RenderManager::ClearSurface() {
  if (Battle::GameManager::GetGameState() == Battle::GameState::Game_Preparing) return;
  ClearTargetAndMainPool();
  ClearOutline();
  ClearEffects();
  HideShadow();
  DestroyHUDBar();
}

void RenderManager::EnableAllRenders(bool b) {
  // OnInit fills this reference; without a living object not even the renderers are switched.
  const engine::Ref<engine::GameObject> go = cacheGameObj.lock();
  if (!go) return;
  if (auto unit = self()) {
    const auto renderers = unit->mrenders;
    for (const auto& r : renderers)
      if (r) r->enabled = b;
  }
  // Gathered anew on each call, so particle systems added since the last one are included.
  mparticles = go->GetComponentsInChildren<engine::ParticleSystem>(true);
  for (const auto& ps : mparticles) {
    if (!ps) continue;
    if (b) ps->Play(false);
    else ps->Stop(false);
  }
}

// ---- dissolve

void RenderManager::Dissolve(float time) {
  // Without a body material neither routine starts, so the unit is not hidden or removed from here
  // either.
  auto material = mMaterial();
  if (!material) return;
  Add2Mats(material);
  const auto& templ = deathMat();
  // Template values are copied only when the shader changes, so a repeated dissolve keeps the
  // material's own values and restarts just the amount.
  if (templ && material->shader() != templ->shader()) {
    material->set_shader(templ->shader());
    material->SetTexture("_DissolveSrc", templ->GetTexture("_DissolveSrc"));
    for (const char* c : {"_Color", "_SpecColor", "_DissColor"}) material->SetColor(c, templ->GetColor(c));
    material->SetFloat("_Illuminate", templ->GetFloat("_Illuminate"));
    material->SetVector("_ColorAnimate", templ->GetVector("_ColorAnimate"));
  }
  material->SetFloat("_Amount", 0);
  mfTime = 0;
  // Weak: the routines must not keep the component (and so the unit) alive.
  DissolveEffect_Task = mCoroutineManager->StartCoroutine(DissolveSteps(weak_from_this()));
  // A time under 1.6 s cuts the effect short: Dissolve(1) stops near an amount of 0.625.
  mCoroutineManager->StartCoroutine(DissolveEnd(weak_from_this(), time));
}

// A step every frame, the first at the frame after the start.
engine::Routine RenderManager::DissolveSteps(std::weak_ptr<UnitComponent> weak) {
  for (;; co_yield engine::WaitForNextFrame{}) {
    // This strong reference ends with the loop body, before the yield, so a waiting routine does
    // not hold the component.
    auto me = std::static_pointer_cast<RenderManager>(weak.lock());
    if (!me) co_return;
    // At 30 frames a second a step adds about 0.021, so 48 steps reach 1; later steps keep writing
    // 1.
    me->mfTime = std::min(1.0f, me->mfTime + kDissolveRate * engine::Time::deltaTime());
    if (auto m = me->mMaterial()) m->SetFloat("_Amount", me->mfTime);
  }
}

engine::Routine RenderManager::DissolveEnd(std::weak_ptr<UnitComponent> weak, float time) {
  co_yield engine::WaitForSeconds(time > 0 ? time : 0.0f);  // not a number: no wait
  auto me = std::static_pointer_cast<RenderManager>(weak.lock());
  if (!me) co_return;
  // The step routine does not finish by itself while the component lives. It is stopped before the
  // checks, so a building or a living unit stays in place with the amount it has reached.
  if (me->DissolveEffect_Task) me->mCoroutineManager->StopCoroutine(me->DissolveEffect_Task);
  auto unit = me->self();
  if (!unit || unit->IsDestroyed() || unit->isBuilding() || unit->isLive()) co_return;
  unit->HideSelf();
  unit->RemoveSelf(kRemoveDelay);
}

// ---- marks

engine::Ref<engine::Transform> RenderManager::MarkAsTarget() {
  animTime = 0;
  if (auto unit = self()) unit->isSelected = true;
  return mTargetIcon;
}

void RenderManager::ClearTarget() {
  if (auto unit = self()) unit->isSelected = false;
}

void RenderManager::ClearMainPlayer() {
  if (!mainPlayerIcon) return;
  // The icon goes back through the map after 0.2 s, whereas ClearTargetAndMainPool destroys it at
  // once.
  Battle::MapManager::Instance()->DespawnEffect(mainPlayerIcon, kMainPlayerIconDelay);
  mainPlayerIcon = engine::Ref<engine::Transform>();
}

void RenderManager::ClearTargetAndMainPool() {
  if (mainPlayerIcon) engine::DestroyImmediate(mainPlayerIcon->gameObjectRef());
  mainPlayerIcon = engine::Ref<engine::Transform>();
}

void RenderManager::HideShadow() {
  if (ShadowTexture) engine::DestroyImmediate(ShadowTexture->gameObjectRef());
}

// ---- the HUD's bar

void RenderManager::CreateHUDBar() {
  auto unit = self();
  const auto& info = Battle::BattleManager::Instance()->battleInfo;
  if (!unit || !info || !info->showBloodBar) return;
  std::vector<engine::Variant> results;
  try {
    results = OmbrelScript::Util::CallMethod("CharacterViewCtrl", "CreateHudBar", {engine::Variant(unit)});
  } catch (const std::exception& e) {
    // A failing view leaves the unit without a bar; the unit goes on.
    ClientLogger::Error(std::string("CreateHudBar: ") + e.what());
    return;
  }
  if (results.empty()) return;
  const engine::Variant& reply = results.front();
  if (!reply.is<engine::Ref<engine::Component>>()) return;  // a number, a text, nil: no bar
  if (auto bar = reply.as<engine::Ref<engine::Component>>(); bar && IsBloodBar(*bar)) unit->mHpBar = bar;
}

void RenderManager::DestroyHUDBar() {
  auto unit = self();
  if (!unit || !unit->mHpBar) return;
  auto bar = unit->mHpBar;
  // Emptied before the object is switched off, so code run by that no longer finds the bar on the
  // unit.
  unit->mHpBar = engine::Ref<engine::Component>();
  if (auto* go = bar->gameObject()) {
    go->SetActive(false);
    Battle::MapManager::Instance()->DespawnUI(bar->transform() ? engine::Ref<engine::Transform>(bar->transform())
                                                               : engine::Ref<engine::Transform>(),
                                              0);
  }
}

}  // namespace OmbrelClient::Character
