/*
 * Gives a field object its components and runs its limited life. Creation adds the components,
 * SetData then hands the row to the data component, and initialisation copies the lifetime and
 * item type from it, so the three must come in that order. Starting decides visibility once, and
 * updates count towards the lifetime. Expiry, end and exit all finish in RemoveSelf.
 */
#include "skills/SkillUnit.h"

#include "config_data/SkillUnitData.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "scene_control/PlayerControlMgr.h"
#include "skills/HeroSkillReactions.h"
#include "skills/SkillManager.h"
#include "units/DataChangeManager.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/TeamManager.h"
#include "units/UnitCollider.h"
#include "units/UnitComponentCreators.h"
#include "units/UnitComponentKeys.h"

namespace OmbrelClient::Character {

// Before OnCreate there is no data component to cast, and the row is dropped silently.
void SkillUnit::SetData(std::shared_ptr<Core::Model::SkillUnitData> row) {
  if (auto d = std::dynamic_pointer_cast<SkillUnitDataManager>(data)) d->data = std::move(row);
}

void SkillUnit::OnCreate() {
  Entity::OnCreate();
  auto* f = FacadeUnitComponentManager();
  data = f->AddUnitComponent<SkillUnitDataManager>();
  unitCollider = f->AddUnitComponent<UnitCollider>();
  mdataChange = f->AddUnitComponent<DataChangeManager>();
  UnitComponentCreators::Create<UnitKeys::EffectManager>(*this);
  set_skillManager(f->AddUnitComponent<Skills::ItemSkillManager>());
  UnitComponentCreators::Create<UnitKeys::BuffManager>(*this);
  UnitComponentCreators::Create<UnitKeys::HighEffManager>(*this);
  UnitComponentCreators::Create<UnitKeys::MoveController>(*this);
  if (engine::GameObject* go = gameObject()) {
    // An unknown layer name gives a negative index; the object then keeps the layer it has.
    const int32_t layer = engine::LayerMask::NameToLayer("SkillUnit");
    if (layer >= 0) go->set_layer(layer);
  }
}

void SkillUnit::OnInit() {
  Entity::OnInit();
  unit_data = std::dynamic_pointer_cast<SkillUnitDataManager>(data);
  const auto row = unit_data ? unit_data->data : nullptr;
  // Without a row the unit gets lifetime 0 and type Normal, so it neither expires nor is hidden.
  existTime = row ? row->config.Float("exist_time") : 0.0f;
  itemType = row ? row->config.Int("item_type") : static_cast<int32_t>(SkillUnitType::Normal);
  curTime = 0;
}

void SkillUnit::OnStart() {
  Entity::OnStart();
  if (itemType == static_cast<int32_t>(SkillUnitType::Normal)) return;
  const engine::Ref<Entity> player = PlayerControlMgr::Instance()->GetPlayer();
  if (!player || !gameObject()) return;
  // The player's own items carry its team's name in their object's name.
  if (!TeamManager::CheckTeam(gameObject(), player->teamType())) EnableAllRenders(false);
}

void SkillUnit::OnStop() { Entity::OnStop(); }

void SkillUnit::OnUpdate(float delta) {
  Entity::OnUpdate(delta);
  if (existTime == 0) return;
  curTime += delta;
  if (curTime >= existTime) {
    // Starting the count again keeps the next update from asking for removal a second time.
    curTime = 0;
    RemoveSelf(0);
  }
}

void SkillUnit::OnEnd() {
  Entity::OnEnd();
  RemoveSelf(0);
}

void SkillUnit::OnExit() {
  set_isLive(false);
  Entity::OnExit();
  RemoveSelf(0);
}

void SkillUnit::RemoveSelf(float delay) { doRemoveSelf(delay); }

// Only clears the live flag; it does not remove the unit.
void SkillUnit::TryDeath(const engine::Ref<Entity>&) {
  if (isLive() && hp() <= 0 && !noDeath) misLive = false;
}

void SkillUnit::EnableAllRenders(bool on) { Skills::EnableAllRenders(engine::Ref<Entity>(this), on); }

}  // namespace OmbrelClient::Character
