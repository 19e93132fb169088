/*
 * Takes an effect from its add to its played action and back out again. An add is registered
 * through ActionManager, read back from mHighEffList and judged by AddHighEffect_Handler, which
 * starts it or hangs a bus listener on its id. Direct starts and triggered ones meet in
 * StartHighEffect, which makes the tests at once and leaves cooldown, delay and target search to a
 * coroutine. RemoveHighEffect_Local drops an id from the held list, actions, trigger table and
 * listeners, but leaves the cooldown and the mark in mForeverActions.
 */
#include "effects/HighEffManager.h"

#include <algorithm>

#include "actions/ActionManager.h"
#include "actions/BaseAction.h"
#include "config_data/HighEffectData.h"
#include "config_data/HighEffTypes.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/log/ClientLogger.h"
#include "core/text/MathUtils.h"
#include "core/text/StringUtils.h"
#include "effects/HighEffVo.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"
#include "units/FindTargetHelper.h"
#include "units/StateType.h"

namespace OmbrelClient::Character {

namespace {

using Core::Model::HighEffEventType;
using Message::EntityMessageType;

bool Valid(const std::string& id) { return Utils::StringUtils::CheckValid(id); }

// The unit message a trigger listens to; 0 for a trigger that never starts.
int32_t TriggerMessage(int32_t trigger) {
  // The handler tests Forever and Normal before it asks here. A result of 0 fails its last branch,
  // so such an effect stays held without a listener.
  switch (static_cast<HighEffEventType>(trigger)) {
    case HighEffEventType::Event_Hit: return EntityMessageType::Entity_HitTarget;
    case HighEffEventType::Event_Attack: return EntityMessageType::Entity_Attack_Start;
    case HighEffEventType::Event_Skill: return EntityMessageType::Entity_Skill_End;
    case HighEffEventType::Event_Skill_R: return EntityMessageType::Entity_Skill_R;
    case HighEffEventType::Event_KillTarget: return EntityMessageType::Entity_KillTarget;
    case HighEffEventType::Event_AttackHitOther: return EntityMessageType::Entity_Attack_HitTarget;
    case HighEffEventType::Event_UnitDeath: return EntityMessageType::Entity_Death;
    case HighEffEventType::Event_UnderGroud: return EntityMessageType::Entity_UnderGroud;
    case HighEffEventType::Event_PreSkill: return EntityMessageType::Entity_Skill_PreStart;
    case HighEffEventType::Event_PreAttack: return EntityMessageType::Entity_Attack_PreStart;
    case HighEffEventType::Event_TriggerEnter: return EntityMessageType::Entity_TriggerEnter;
    case HighEffEventType::Event_UnitStop: return EntityMessageType::Entity_Destroy;
    case HighEffEventType::Event_SkillHitOther: return EntityMessageType::Entity_Skill_HitTarget;
    case HighEffEventType::Event_BeAttackHit: return EntityMessageType::Entity_Attack_HitByOther;
    case HighEffEventType::Event_BeSkillHit: return EntityMessageType::Entity_Skill_HitByOther;
    default: return 0;
  }
}

// Used for the warnings; a missing unit or game object gives an empty name, so the warning is
// still logged.
std::string UnitName(const engine::Ref<Entity>& unit) {
  auto* go = unit ? unit->gameObject() : nullptr;
  return go ? go->name() : std::string();
}

// The condition rule shared with buffs: no list, an empty list or a first
// entry of 0 or below passes; else some listed slot above 0 is active.
bool CheckStates(const engine::Ref<Entity>& unit, const std::vector<int32_t>& conditions) {
  // Only the first entry can switch the test off: {0, 3} passes whatever the unit's state, while
  // {3, 0} needs slot 3 to be active.
  if (conditions.empty() || conditions.front() <= 0) return true;
  if (!unit) return false;
  // One active slot is enough. The range test keeps entries from the data from indexing outside
  // the state slots.
  for (int32_t slot : conditions)
    if (slot > 0 && slot < static_cast<int32_t>(kStateSlotCount) && unit->states()[slot].IsInState()) return true;
  return false;
}

// The start task: the cooldown, the delay, the target search and the start.
engine::Routine StartHighEff_Coroutine(std::weak_ptr<HighEffManager> weak, std::shared_ptr<HighEffVo> h) {
  // Both parameters live in the coroutine's frame, so the effect's data survives the wait even if
  // the manager drops the effect meanwhile.
  auto m = weak.lock();
  if (!m || !h->data) co_return;
  const std::string id = h->data->higheffId;
  // A passive add skips the cooldown and the delay here, just as it skips the cooldown test and
  // the roll in StartHighEffect.
  if (!h->isPassiveAdd) {
    // Tested and set under one key, the id the effect is held under.
    m->ResetHighEffCDCacheTime(h->higheff_id, h->data->cdTime);
    const float delay = h->data->delayTime;
    if (delay > 0) {
      // The strong reference is given up before the wait, so a sleeping task does not keep the
      // manager alive; it is taken again afterwards and may be gone.
      m.reset();
      co_yield engine::WaitForSeconds(delay);
      m = weak.lock();
      if (!m) co_return;
    }
  }
  // Read after the delay, so the search is centred on where the unit stands at that moment, not
  // where it stood at the add.
  auto unit = m->unit();
  if (!unit || !unit->transform()) co_return;
  auto targets = Utils::FindTargetHelper::findTargets(unit, unit->transform()->position(), h->data->targetCamp,
                                               h->data->targetTag, 2, h->data->rangeRadius, 0, h->data->maxNum);
  // Caster and point are read from the shared HighEffVo only now, so an add of the same id during
  // the delay changes what this start uses.
  auto action = ActionManager::StartHighEffect(id, h->data->skill_level, targets, h->casterUnit, h->skillPosition,
                                               nullptr, true);
  m->AddAction(id, action);
}

}  // namespace

HighEffManager::HighEffManager() : mCoroutineManager(std::make_shared<Tasks::CoroutineManager>()) {}

HighEffManager::~HighEffManager() = default;

std::shared_ptr<HighEffManager> HighEffManager::Of(const Unit& unit) { return unit ? unit->highEffManager : nullptr; }

// ---- adding

void HighEffManager::AddHighEffect_PreHandler(const std::string& id, int32_t skill_level, const Unit& casterUnit,
                                              const Point& skillPosition) {
  if (!Valid(id)) return;
  auto me = unit();
  if (!me) return;
  // Holds the manager until the call ends, in case the registration or the start lets go of the
  // last other reference.
  auto keep = std::static_pointer_cast<HighEffManager>(shared_from_this());
  // The unit is the only target, so the registration comes back to this manager's
  // AddHighEffect_Action. It has to be done by the next statement, which looks the effect up; if
  // nothing is held by then, nothing starts.
  ActionManager::AddHighEffect(id, skill_level, std::make_shared<EntityList>(EntityList{me}), casterUnit,
                               skillPosition, true);
  if (auto h = GetHighEffect(id)) AddHighEffect_Handler(h);
}

// Called by the registering action. It only records the effect; starting is left to
// AddHighEffect_PreHandler, which goes on to the handler.
std::shared_ptr<HighEffVo> HighEffManager::AddHighEffect_Action(const std::string& id, int32_t skill_level,
                                                                const Unit& casterUnit, const Point& skillPosition) {
  return AddHighEffect_Local(id, skill_level, casterUnit, skillPosition);
}

// Finds or creates the entry. A held id keeps its object and its place in the list, which
// ClearHighEffect depends on for its order; only the caster and the point are refreshed.
std::shared_ptr<HighEffVo> HighEffManager::AddHighEffect_Local(const std::string& id, int32_t skill_level,
                                                               const Unit& casterUnit, const Point& skillPosition) {
  auto it = std::find_if(mHighEffList.begin(), mHighEffList.end(), [&](auto& e) { return e.first == id; });
  if (it == mHighEffList.end()) {
    auto h = HighEffVo::Create(id, skill_level, casterUnit, skillPosition, false, 1);
    mHighEffList.emplace_back(id, h);
    return h;
  }
  if (it->second) {
    it->second->casterUnit = casterUnit;
    it->second->skillPosition = skillPosition;
  }
  return it->second;
}

// Decides what an add leads to. The effect is already registered here, so a refusal leaves it
// held. The conditions are tested at the add only: a listening effect that passed does not face
// them again on each message, whereas invincibility is tested again at every start.
void HighEffManager::AddHighEffect_Handler(const std::shared_ptr<HighEffVo>& h) {
  if (!h || !h->data) return;
  auto me = unit();
  if (!CheckStates(me, h->data->conditions)) {
    ClientLogger::Warn(UnitName(me) + " " + h->higheff_id + " 不生效，因为目标不处于设定的状态");
    return;
  }
  if (me && me->In(StateType::WuDi) && h->data->isDebuff()) {
    ClientLogger::Warn(UnitName(me) + " " + h->higheff_id + " 不生效，因为目标处于无敌状态");
    return;
  }
  const int32_t trigger = h->data->higheff_trigger;
  if (trigger == static_cast<int32_t>(HighEffEventType::Forever)) {
    // The mark is made whether or not the start passed its roll, and removing the effect does not
    // lift it, so a later add of the same id stops here.
    if (std::find(mForeverActions.begin(), mForeverActions.end(), h->higheff_id) != mForeverActions.end()) return;
    StartHighEffect(h);
    mForeverActions.push_back(h->higheff_id);
  } else if (trigger == static_cast<int32_t>(HighEffEventType::Normal)) {
    StartHighEffect(h);
  } else if (int32_t code = TriggerMessage(trigger)) {
    higheff_id = h->higheff_id;
    Listen(h->higheff_id, code);
  }
}

// The gate for direct and triggered starts alike. The cooldown is tested here but set by the
// task's first step, so two starts requested before that step both pass.
void HighEffManager::StartHighEffect(const std::shared_ptr<HighEffVo>& h) {
  if (!h || !h->data) return;
  auto me = unit();
  if (!me) return;
  if (me->In(StateType::WuDi) && h->data->isDebuff()) return;
  if (!h->isPassiveAdd) {
    // Tested before the roll, so a start refused by the cooldown uses up no random draw.
    if (IsInHighEffCDCacheTime(h->higheff_id)) return;
    if (!MathUtils::Rand(h->probability())) return;
  }
  // The manager owns the task group, so a task holding it strongly would keep both alive.
  auto weak = std::weak_ptr<HighEffManager>(std::static_pointer_cast<HighEffManager>(shared_from_this()));
  mCoroutineManager->StartCoroutine(StartHighEff_Coroutine(weak, h), true);
}

// ---- triggers on the bus

void HighEffManager::Listen(const std::string& id, int32_t code) {
  // One listener per held effect: a second add of the same effect must not
  // start it twice for one message.
  if (listeners_.count(id)) return;
  // A strong capture would make the manager own itself through listeners_; with a weak one, a
  // message arriving after its end is ignored.
  auto weak = std::weak_ptr<HighEffManager>(std::static_pointer_cast<HighEffManager>(shared_from_this()));
  Listener l{code, Message::MobaMessageFunc([weak, id](const std::shared_ptr<Message::MobaMessage>& msg) {
               if (auto m = weak.lock()) m->OnTriggerMessage(id, msg);
             })};
  // The function is kept with its code because Unlisten must hand both back. Register before the
  // move below, which empties l.func.
  Message::EntityMessageManager::AddListener(code, l.func);
  listeners_.emplace(id, std::move(l));
}

// An id without a listener is passed over, so removal can call this for effects of any trigger.
void HighEffManager::Unlisten(const std::string& id) {
  auto it = listeners_.find(id);
  if (it == listeners_.end()) return;
  Message::EntityMessageManager::RemoveListener(it->second.code, it->second.func);
  listeners_.erase(it);
}

// Each pass hands over the key of the very node that gets erased. This works because Unlisten does
// not read the id after its lookup.
void HighEffManager::UnlistenAll() {
  while (!listeners_.empty()) Unlisten(listeners_.begin()->first);
}

// The bus carries messages about all units, so the unit id is compared first. An accepted message
// goes straight to StartHighEffect, past the handler's condition test.
void HighEffManager::OnTriggerMessage(const std::string& id, const std::shared_ptr<Message::MobaMessage>& msg) {
  auto me = unit();
  if (!msg || !me || msg->UnitID() != me->unique_id || !Valid(id) || !HasHighEffect(id)) return;
  StartHighEffect(GetHighEffect(id));
}

// ---- removing

void HighEffManager::RemoveHighEffect_PreHandler(const std::string& id) {
  if (GetHighEffect(id)) ActionManager::RemoveHighEffect(id, unit(), true);
}

void HighEffManager::RemoveHighEffect_Action(const std::string& id) { RemoveHighEffect_Local(id); }

// The list entry goes first, so whatever runs while the action is destroyed already finds the
// effect gone. The id is read again after that erase, so callers must not pass a reference into
// mHighEffList. A start still waiting for its delay is not cancelled.
void HighEffManager::RemoveHighEffect_Local(const std::string& id) {
  if (!Valid(id)) return;
  auto keep = std::static_pointer_cast<HighEffManager>(shared_from_this());
  mHighEffList.erase(std::remove_if(mHighEffList.begin(), mHighEffList.end(), [&](auto& e) { return e.first == id; }),
                     mHighEffList.end());
  RemoveAction(id);
  RemoveTrigger(id);
  Unlisten(id);
}

int32_t HighEffManager::ClearHighEffect(int32_t mode, int32_t count) {
  // Ids are collected first because removal erases from the list being walked. With 3520 to 3523
  // held and the odd ones debuffs, mode 2 and count 1 select 3521 and stop at 3522.
  std::vector<std::string> selected;
  for (const auto& [id, h] : mHighEffList) {
    if (count > 0 && static_cast<int32_t>(selected.size()) >= count) break;
    if (!h || !h->data) continue;
    if ((mode == 2 && h->data->isDebuff()) || (mode == 1 && h->data->isBuff())) selected.push_back(id);
  }
  for (const auto& id : selected) RemoveHighEffect_Local(id);
  return static_cast<int32_t>(selected.size());
}

// True also for an entry whose object is none, where GetHighEffect returns null.
bool HighEffManager::HasHighEffect(const std::string& id) const {
  return std::any_of(mHighEffList.begin(), mHighEffList.end(), [&](auto& e) { return e.first == id; });
}

std::shared_ptr<HighEffVo> HighEffManager::GetHighEffect(const std::string& id) const {
  for (const auto& [key, h] : mHighEffList)
    if (key == id) return h;
  return nullptr;
}

void HighEffManager::AddAction(const std::string& id, const std::shared_ptr<BaseAction>& action) {
  // The first action recorded keeps its place until it is removed; later starts of the same id
  // play without being recorded.
  if (!action || action->isDestroyed() || mActions.count(id)) return;
  mActions.emplace(id, action);
}

void HighEffManager::RemoveAction(const std::string& id) {
  auto it = mActions.find(id);
  if (it == mActions.end()) return;
  // The copy keeps the action alive through Destroy, and erasing first means a nested removal of
  // the same id finds nothing.
  auto action = it->second;
  mActions.erase(it);
  if (action) action->Destroy();
}

// ---- cooldown

bool HighEffManager::IsInHighEffCDCacheTime(const std::string& id) const {
  if (id.empty()) return false;
  auto it = higheffCDCache.find(id);
  // A cooldown that has run out stays in the map at 0, so presence alone does not mean it is
  // active.
  return it != higheffCDCache.end() && it->second > 0;
}

void HighEffManager::ResetHighEffCDCacheTime(const std::string& id, float cdTime) {
  // A time of 0 or below leaves a running cooldown as it is instead of ending it.
  if (cdTime > 0) higheffCDCache[id] = cdTime;
}

// ---- trigger table

void HighEffManager::AddTrigger(const std::string& id, const std::string& trigger_id) { mTriggers.emplace(id, trigger_id); }

void HighEffManager::RemoveTrigger(const std::string& id) { mTriggers.erase(id); }

// Searches by value; if several effects share the trigger, the one with the lowest id in key order
// is returned.
std::optional<std::string> HighEffManager::FindTrigger(const std::string& trigger_id) const {
  for (const auto& [id, trigger] : mTriggers)
    if (trigger == trigger_id) return id;
  return std::nullopt;
}

// Destroys the actions recorded for the ids in the table and then empties it, without touching
// mHighEffList.
void HighEffManager::DestroyTriggers() {
  auto triggers = mTriggers;
  for (const auto& [id, trigger] : triggers) RemoveAction(id);
  mTriggers.clear();
}

// ---- teardown and hooks

void HighEffManager::DestroyHighEffects_Local() {
  // The copy keeps both the iteration and the id references valid while RemoveHighEffect_Local
  // erases from the real list.
  auto held = mHighEffList;
  for (const auto& [id, h] : held) RemoveHighEffect_Local(id);
  mHighEffList.clear();
  DestroyTriggers();
}

void HighEffManager::DestroyActions() {
  // RemoveAction erases from mActions, so the keys are gathered before the first call.
  std::vector<std::string> ids;
  for (const auto& [id, action] : mActions) ids.push_back(id);
  for (const auto& id : ids) RemoveAction(id);
  mActions.clear();
}

void HighEffManager::Clear() {
  auto keep = std::static_pointer_cast<HighEffManager>(shared_from_this());
  // Stopped first, or a delayed start could wake after the clearing and play its effect.
  mCoroutineManager->StopAllCoroutine();
  DestroyHighEffects_Local();
  // Catches recorded actions whose effect was no longer in the held list.
  DestroyActions();
  higheffCDCache.clear();
  UnlistenAll();
}

void HighEffManager::OnUpdate(float deltaTime) {
  // Entries are lowered but not erased: 5 seconds at 0.25 per frame reach 0 after 20 updates.
  for (auto& [id, left] : higheffCDCache) left = std::max(0.0f, left - deltaTime);
}

void HighEffManager::OnStop() {
  if (auto me = unit()) me->SetLockCharaControl(false);
  Clear();
}

void HighEffManager::OnExit() { Clear(); }

// Narrower than Clear: the task group keeps running and the cooldowns stay, so a delayed start
// pending at death still fires.
void HighEffManager::OnDeath(const Unit&) {
  auto keep = std::static_pointer_cast<HighEffManager>(shared_from_this());
  if (auto me = unit()) me->SetLockCharaControl(false);
  DestroyHighEffects_Local();
  DestroyActions();
}

}  // namespace OmbrelClient::Character
