// A unit after its hit points change: the wound reaction, the death decision,
// the two death steps, the rebirth branch, their events and the removal.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "actions/ActionManager.h"
#include "battle/MapManager.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "core/context/ClientContext.h"
#include "engine/base/Variant.h"
#include "engine/scene/Objects.h"
#include "lua_host/Util.h"
#include "units/AnimController.h"
#include "units/DataManager.h"
#include "units/ActionController.h"
#include "units/Entity.h"
#include "units/RenderManager.h"
#include "units/EntityFacadeForAnimController.h"
#include "units/TeamManager.h"
#include "units/UnitComponentKeys.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::Character {

namespace {

// Events raised for whichever unit is concerned, with that unit as an argument. They live in the
// client context, and the accessors on Entity hand out references to them.
struct EntityStatics : ClientContext::Part {
  engine::Event<void(const engine::Ref<Entity>&)> OnEntityDead, OnEntityRebirth;
  engine::Event<void(const engine::Ref<Entity>&, float)> OnEntityWound;
};
EntityStatics& Statics() { return ClientContext::Of<EntityStatics>(); }

// The component under a key type: the wound and death steps reach the
// components of the folders above the unit model by key and call their
// hooks, so a unit without one skips its hook. Held through the call.
template <class Key>
std::shared_ptr<UnitComponent> Keyed(const Entity& unit) {
  return unit.mUnitComponentManager ? unit.mUnitComponentManager->FindByKey<Key>() : nullptr;
}

// The two control types under which CheckDeathCondition withholds a death.
bool ReplayOrNetwork(UnitControlType t) { return t == UnitControlType::Replay || t == UnitControlType::PvpNetControl; }

// During the first chapter of the guide the player's side cannot die.
bool GuideKeepsAlive() {
  auto results = OmbrelScript::Util::TryCallMethod("GuideManager", "isGuidingInFubenFirstChapter");
  // A failed call, an empty result or a value that is not a bool counts as no guide running, so
  // units die as usual. The type is tested before the value is read.
  return results && !results->empty() && (*results)[0].is<bool>() && (*results)[0].as<bool>();
}

}  // namespace

// ---- Entity

void Entity::set_isLive(bool v) {
  // The flag changes even without a data component. Turning it on refills HP and MP together, and
  // just when HP is not above 0: HP 20 with MP 30 stays as it is, while HP 0 or NaN brings both to
  // their maximum. Turning it off empties both.
  misLive = v;
  if (!data) return;
  const auto hp = static_cast<int32_t>(AttrType::Hp), mp = static_cast<int32_t>(AttrType::Mp);
  if (v) {
    if (GetProperty(AttrType::Hp) > 0) return;
    data->SetProperty(hp, engine::Variant(GetProperty(AttrType::HpMax)));
    data->SetProperty(mp, engine::Variant(GetProperty(AttrType::MpMax)));
  } else {
    data->SetProperty(hp, engine::Variant(0.0f));
    data->SetProperty(mp, engine::Variant(0.0f));
  }
}

// A plain Entity neither reacts to a wound nor dies from it; CommonEntity supplies these steps.
void Entity::Wound(const engine::Ref<Entity>&, float) {}
void Entity::TryDeath(const engine::Ref<Entity>&) {}
void Entity::PreDeath(const engine::Ref<Entity>&) {}

void Entity::RealDeath(const engine::Ref<Entity>&) {
  if (footEffect) engine::Destroy(footEffect);
}

// Decides in this order: remaining HP, a Free unit, the attacker's control type, and the unit's
// own type when there is no attacker. So a PvpNetControl unit hit by a PvpMyControl attacker may
// die, though the same unit without an attacker may not. A Free unit at 0 HP dies even to a Replay
// attacker. Without a data component the HP test is passed over.
bool Entity::CheckDeathCondition(const engine::Ref<Entity>& attacker) const {
  if (data && GetProperty(AttrType::Hp) > 0) return false;  // NaN is not above 0: dead
  if (_unitControlType == UnitControlType::Free) return true;
  if (attacker) return !ReplayOrNetwork(attacker->unitControlType());
  return !ReplayOrNetwork(_unitControlType);
}

void Entity::BeInjured() { OnWoundCallback.Invoke(engine::Ref<Entity>(this)); }
void Entity::BeDeath() { OnDeathCallback.Invoke(engine::Ref<Entity>(this)); }
void Entity::BeReborn() { OnRebornCallback.Invoke(engine::Ref<Entity>(this)); }
void Entity::CallAttacked() { OnAttackCallback.Invoke(engine::Ref<Entity>(this)); }
void Entity::CallSkilled() { OnSkillCallback.Invoke(engine::Ref<Entity>(this)); }
void Entity::UseMagic() { OnUseMagic.Invoke(mp(), mp_max()); }

engine::Event<void(const engine::Ref<Entity>&)>& Entity::OnEntityDead() { return Statics().OnEntityDead; }
engine::Event<void(const engine::Ref<Entity>&)>& Entity::OnEntityRebirth() { return Statics().OnEntityRebirth; }
engine::Event<void(const engine::Ref<Entity>&, float)>& Entity::OnEntityWound() { return Statics().OnEntityWound; }

// The unit's own subscribers run before the shared event. Both broadcasts go out on the dying
// unit's object, so MSG_KILL is heard by the victim's components; a player killed by a player
// hears MSG_DIE and then MSG_KILL.
void Entity::DispatchDeadEvent(const engine::Ref<Entity>& attacker) {
  BeDeath();
  OnEntityDead().Invoke(engine::Ref<Entity>(this));
  if (isPlayer()) broadCastMsg(MSG_DIE, false);
  if (attacker && attacker->isPlayer()) broadCastMsg(MSG_KILL, false);
}

void Entity::DispatchWoundEvent(float damage) {
  BeInjured();
  OnEntityWound().Invoke(engine::Ref<Entity>(this), damage);
}

void Entity::DispatchRebirthEvent() {
  BeReborn();
  OnEntityRebirth().Invoke(engine::Ref<Entity>(this));
  broadCastMsg(MSG_BORN, false);
}

void Entity::OnDestroy() {
  if (mCoroutineManager) mCoroutineManager->StopAllCoroutine();
  // Dropping runs no exit hook: the action controller's bus handlers go first
  // (a pooled unit that died is destroyed with its pool without an exit).
  if (const auto& actions = actionController()) actions->OnExit();
  if (mUnitComponentManager) mUnitComponentManager->Drop();
  ForgetComponents();
  highEffManager.reset();
  // Told last, and just when a map manager exists, so a unit can also be destroyed outside a
  // battle.
  if (Battle::MapManager::Created()) Battle::MapManager::Instance()->ForgetDestroyedUnit(engine::Ref<Entity>(this));
}

void Entity::doRemoveSelf(float delay) {
  // A repeated call must not book a second despawn. RealDeath calls DespawnUnit itself and does
  // not pass through this mark.
  if (isRemoved) return;
  Battle::MapManager::Instance()->DespawnUnit(engine::Ref<Entity>(this), delay);
  isRemoved = true;
}

// ---- CommonEntity

void CommonEntity::Wound(const engine::Ref<Entity>& attacker, float damage) {
  const engine::Ref<Entity> self(this);
  // The visible reaction is kept for attackers that may attack this unit; a wound from an ally
  // still reaches the hooks, the message and the events below.
  if (TeamManager::CanAttack(attacker, self)) {
    if (surface) surface->ShowRimLight();
    if (auto anim = FacadeAnimController()) anim->PlayAnim(AnimationType::Hit, true, 0, true);
  }
  if (data) data->OnWound(attacker, damage);
  if (surface) surface->OnWound(attacker, damage);
  if (auto ai = Keyed<UnitKeys::AIManager>(*this)) ai->OnWound(attacker, damage);
  // A wound without an acting unit (a buff or high effect without a caster)
  // names no attacker: id 0, which no unit carries.
  nlohmann::ordered_json j;
  // The ordered JSON type keeps insertion order, and both values are written as text:
  // {"unique_id":"3","damage":"-35.5"}. Listeners that compare the text depend on this.
  j["unique_id"] = std::to_string(attacker ? attacker->unique_id : 0);
  j["damage"] = engine::Variant(damage).ToString();
  Message::EntityMessageManager::SendMsg(Message::EntityMessageType::Entity_Wound, unique_id,
                                         engine::Variant(j.dump()));
  DispatchWoundEvent(damage);
}

// Safe to call repeatedly in effect: a unit already dead returns at the first test. A unit held
// back by its HP, the guide or CheckDeathCondition keeps its flag and HP, and no joystick message
// goes out.
void CommonEntity::TryDeath(const engine::Ref<Entity>& attacker) {
  if (!isLive()) return;
  if (data && GetProperty(AttrType::Hp) > 0) return;
  if (GuideKeepsAlive() && isLM()) return;
  if (isCanReBirth) {
    // The rebirth branch skips CheckDeathCondition and runs the first death step alone, while the
    // flag still says alive. The unit ends up not live but is not despawned here.
    PreDeath(attacker);
    set_isLive(false);
    DispatchRebirthEvent();
  } else {
    if (!CheckDeathCondition(attacker)) return;
    ActionManager::BecomeDead(attacker, engine::Ref<Entity>(this));
  }
  if (isPlayer())
    Message::UIMessageManager::SendMsg(Message::UIMessageType::UI_Update_Joystick, engine::Variant(false), 0);
}

// Takes away the unit's permissions before the components hear of the death, then stops movement
// and control. It raises no dead event and books no despawn, which is why the rebirth branch can
// use it too.
void CommonEntity::PreDeath(const engine::Ref<Entity>& attacker) {
  if (mCoroutineManager) mCoroutineManager->StopAllCoroutine();
  SetCanMove(false);
  SetCanAction(false);
  SetCanAIControl(false);
  SetCanRotate(false);
  SetCanAttack(false);
  SetCanSkill(false);
  if (data) data->OnDeath(attacker);
  if (surface) surface->OnDeath(attacker);
  if (auto anim = animController()) anim->OnDeath(attacker);
  if (auto ai = Keyed<UnitKeys::AIManager>(*this)) ai->OnDeath(attacker);
  if (auto move = Keyed<UnitKeys::MoveController>(*this)) move->OnStop();
  if (auto control = Keyed<UnitKeys::UnitController>(*this)) control->OnStop();
  if (auto attacks = Keyed<UnitKeys::HeroAttackController>(*this)) attacks->OnStop();
}

void CommonEntity::RealDeath(const engine::Ref<Entity>& attacker) {
  Entity::RealDeath(attacker);
  Message::EntityMessageManager::SendMsg(Message::EntityMessageType::Entity_Death, unique_id,
                                         engine::Variant(attacker));
  // Ends coroutines started since PreDeath stopped the earlier ones.
  if (mCoroutineManager) mCoroutineManager->StopAllCoroutine();
  if (auto skills = Keyed<UnitKeys::SkillManager>(*this)) skills->OnDeath(attacker);
  if (auto buffs = Keyed<UnitKeys::BuffManager>(*this)) buffs->OnDeath(attacker);
  if (auto highEffects = Keyed<UnitKeys::HighEffManager>(*this)) highEffects->OnDeath(attacker);
  if (auto effects = Keyed<UnitKeys::EffectManager>(*this)) effects->OnDeath(attacker);
  // The object leaves the battle once its death clip has played.
  auto anim = animController();
  // The anim controller heard of the death in PreDeath, so the time read here is that of the death
  // clip: 1.5 s keeps the object for 45 frames at 30 a second. Without an anim controller it is
  // one second.
  const float delay = anim ? anim->GetAnimationTime() : 1.0f;
  Battle::MapManager::Instance()->DespawnUnit(engine::Ref<Entity>(this), delay);
  // Comes after the despawn is booked, so subscribers run when the removal is already under way.
  DispatchDeadEvent(attacker);
}

void CommonEntity::DispatchDeadEvent(const engine::Ref<Entity>& attacker) { Entity::DispatchDeadEvent(attacker); }

void CommonEntity::DispatchRebirthEvent() {
  Message::EntityMessageManager::SendMsg(Message::EntityMessageType::Entity_Rebirth, unique_id, engine::Variant());
  Entity::DispatchRebirthEvent();
}

}  // namespace OmbrelClient::Character
