/*
 * Runs one aura from its start to its release of every listed unit. Init must come first: it
 * stores the owner and record and hooks the area tester, whose reports pass through hitIn and
 * hitOut to AddEffects and RemoveEffects. active_targets says who holds the effects now, and
 * mPlayEffectActions keeps one played effect per unit for its release. Update watches the time and
 * the owner but merely destroys the node; the release itself happens in RemoveAllEffects, reached
 * from OnDisable, OnDestroy or the one-shot task, and it tolerates being run repeatedly.
 */
#include "effects/GuangHuanBehavior.h"

#include <algorithm>

#include "actions/ActionManager.h"
#include "actions/BaseAction.h"
#include "battle/HitShapeTesters.h"
#include "config_data/DamageData.h"
#include "config_data/DamageDataMgr.h"
#include "config_data/HighEffectData.h"
#include "config_data/HighEffectDataMgr.h"
#include "core/log/ClientLogger.h"
#include "core/tasks/CoroutineManager.h"
#include "core/text/CommonUtils.h"
#include "core/text/StringUtils.h"
#include "effects/HighEffManager.h"
#include "engine/base/WeakRef.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "units/DataChangeManager.h"
#include "units/Entity.h"
#include "units/TagManager.h"
#include "units/TargetTag.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Character {

namespace {

bool Valid(const std::string& id) { return Utils::StringUtils::CheckValid(id); }
bool Live(const engine::Ref<Entity>& unit) { return unit && unit->isLive(); }

// The aura whose releases are written to the log.
constexpr const char* kLoggedAura = "HighEff_149";

engine::GameObject* ObjectOf(const engine::Ref<Entity>& unit) { return unit ? unit->gameObject() : nullptr; }

}  // namespace

// Without a record this gives 0, which Update takes as no time limit, so such an aura lasts until
// its owner goes or its node does.
float GuangHuanBehavior::exist_time() const { return data ? data->param1 : 0; }
bool GuangHuanBehavior::keep_effect() const { return data && data->param2 == 1; }
bool GuangHuanBehavior::destroy_flag() const { return data && data->param3 == 1; }
int32_t GuangHuanBehavior::guangHuanType() const { return data ? static_cast<int32_t>(data->param4) : 0; }
float GuangHuanBehavior::extraParam1() const { return data ? data->param5 : 0; }
float GuangHuanBehavior::extraParam2() const { return data ? data->param6 : 0; }

bool GuangHuanBehavior::OwnerIsMaster() const { return self && self->IsMaster(); }

// ---- start

void GuangHuanBehavior::Init(const std::string& higheffId, int32_t skill_level, const Unit& owner) {
  // Stored before the id check, since Update destroys the node of an aura whose owner is unset.
  self = owner;
  if (!Valid(higheffId)) {
    Utils::CommonUtils::DestroyObject(engine::Ref<engine::Object>(gameObject()));
    return;
  }
  // A missing record is tolerated: the accessors fall back to 0 or false and Admits refuses every
  // unit.
  data = Core::Model::HighEffectDataMgr::Instance()->GetVo(higheffId, skill_level);
  active_targets.clear();
  mPlayEffectActions.clear();
  if (!mCoroutineManager) mCoroutineManager = std::make_shared<Tasks::CoroutineManager>();
  AssignShape();
  // Set last, so a report arriving while the tester is being set up is refused by Admits.
  isActive = true;
}

void GuangHuanBehavior::AssignShape() {
  // The tester stores these callbacks, so they hold the aura weakly: they neither keep it alive
  // nor act once it is gone.
  const engine::WeakRef<GuangHuanBehavior> weak(engine::Ref<GuangHuanBehavior>(this));
  auto in = HitTester::ObjFunc([weak](const engine::Ref<engine::GameObject>& o) {
    if (auto me = weak.lock()) me->hitIn(o);
  });
  auto out = HitTester::ObjFunc([weak](const engine::Ref<engine::GameObject>& o) {
    if (auto me = weak.lock()) me->hitOut(o);
  });
  engine::Ref<HitTester> tester;
  if (guangHuanType() == 0) {
    auto radius = getComponent<RadiusTester>(true);
    radius->set_radius(data ? data->rangeRadius : 0);
    tester = radius;
  } else if (guangHuanType() == 1) {
    auto rect = getComponent<RectTester>(true);
    rect->setWidth(extraParam1());
    rect->setHeight(extraParam2());
    tester = rect;
  }
  // An unknown shape gets no callbacks and so catches nobody, while Update goes on counting the
  // time.
  if (!tester) return;
  tester->set_hitIn(std::move(in));
  tester->set_hitOut(std::move(out));
}

// ---- per frame and end

void GuangHuanBehavior::Update() {
  if (isActive && exist_time() > 0) {
    curTime += engine::Time::deltaTime();
    // Strictly greater: with quarter-second frames and a limit of 3, the twelfth frame reaches 3.0
    // and goes on, and the thirteenth, at 3.25, ends the aura.
    if (curTime > exist_time()) {
      isActive = false;
      Utils::CommonUtils::DestroyObject(engine::Ref<engine::Object>(gameObject()));
    }
  }
  // Checked even when the aura is inactive. An unset owner counts as dead, so Init has to run
  // before the first Update.
  if (!Live(self)) {
    isActive = false;
    Utils::CommonUtils::DestroyObject(engine::Ref<engine::Object>(gameObject()));
  }
}

void GuangHuanBehavior::OnDisable() {
  // Stopped before the release, so a pending one-shot task does not go on to remove the owner
  // after the aura was disabled. The manager is null if Init refused the id.
  if (mCoroutineManager) mCoroutineManager->StopAllCoroutine();
  End();
}

void GuangHuanBehavior::OnDestroy() { End(); }

void GuangHuanBehavior::End() {
  // Cleared first, so that tester reports arriving during the release are turned away by Admits.
  isActive = false;
  RemoveAllEffects();
}

// ---- entering and leaving

bool GuangHuanBehavior::Admits(const engine::Ref<engine::GameObject>& obj) const {
  // Both hit handlers rely on this null check before they read the record's camp and limit.
  if (!isActive || !data || !obj) return false;
  if (!TagManager::IsCharacterTarget(obj.get())) return false;
  return TagManager::CheckTag(obj.get(), static_cast<TargetTag>(data->targetTag));
}

void GuangHuanBehavior::hitIn(const engine::Ref<engine::GameObject>& obj) {
  if (!Admits(obj)) return;
  if (!TeamManager::CheckTeam(ObjectOf(self), obj.get(), data->targetCamp, ObjectOf(parent))) return;
  const Unit unit = obj->GetComponent<Entity>();
  if (!Live(unit)) return;
  if (std::find(active_targets.begin(), active_targets.end(), unit) != active_targets.end()) return;
  // A maxNum of 0 means no limit. With 2, a third unit is refused and not remembered, so it needs
  // a new entry report to get in.
  if (data->maxNum != 0 && static_cast<int32_t>(active_targets.size()) >= data->maxNum) return;
  AddEffects(unit);
}

void GuangHuanBehavior::hitOut(const engine::Ref<engine::GameObject>& obj) {
  if (!Admits(obj)) return;
  if (!TeamManager::CheckTeam(ObjectOf(self), obj.get(), data->targetCamp, ObjectOf(parent))) return;
  const Unit unit = obj->GetComponent<Entity>();
  // No life check here, unlike hitIn: a unit that died inside must still be released when its hit
  // object goes.
  if (!unit || std::find(active_targets.begin(), active_targets.end(), unit) == active_targets.end()) return;
  RemoveEffects(unit, true);
}

void GuangHuanBehavior::AddEffects(const Unit& unit) {
  if (!unit || !data) return;
  if (std::find(active_targets.begin(), active_targets.end(), unit) != active_targets.end()) return;
  // Listed before anything is given, so a second entry report during the steps below is refused as
  // a duplicate.
  active_targets.push_back(unit);
  const int32_t level = data->skill_level;
  const bool master = OwnerIsMaster();
  const bool hasDamage = data->damage_ids && !data->damage_ids->empty() && Valid(data->damage_ids->front());
  if (master && hasDamage)
    if (auto change = unit->dataChange()) change->doBuffWoundAction(data->damage_ids, level, self, false);
  if (Valid(data->perform_id)) {
    bool recorded = false;
    for (const auto& id : Utils::StringUtils::GetStringValue(data->perform_id, ',')) {
      if (!Valid(id)) continue;
      auto effect = ActionManager::PlayEffect(id, unit, std::nullopt, std::nullopt, true);
      // The first effect that starts is the one kept for RemoveEffects; an entry already held for
      // this unit is not overwritten.
      if (effect && !recorded && !mPlayEffectActions.count(unit->unique_id)) {
        mPlayEffectActions[unit->unique_id] = effect;
        recorded = true;
      }
    }
  }
  // Where the owner is not simulated, an entry ends here with the played effects; the one-shot end
  // is also left to the simulating side.
  if (!master) return;
  // Life is asked again for each id, because the damage above or an earlier attachment may have
  // killed the unit.
  if (data->attachHighEffs)
    for (const auto& id : *data->attachHighEffs)
      if (Valid(id) && Live(unit))
        if (auto m = HighEffManager::Of(unit)) m->AddHighEffect_PreHandler(id, level, self);
  if (data->attachBuffs)
    for (const auto& id : *data->attachBuffs)
      if (Valid(id) && Live(unit)) ActionManager::AddBuff(id, level, unit, self, true);
  if (data->attachSelfHighEffs)
    for (const auto& id : *data->attachSelfHighEffs)
      if (Valid(id) && Live(self))
        if (auto m = HighEffManager::Of(self)) m->AddHighEffect_PreHandler(id, level, self);
  // The flag lets several entries in one frame share a single end task.
  if (destroy_flag() && !isDestroying) {
    isDestroying = true;
    const engine::WeakRef<GuangHuanBehavior> weak(engine::Ref<GuangHuanBehavior>(this));
    // The weak reference is a parameter, not a capture: parameters are copied into the coroutine's
    // frame, while captures would die with this temporary lambda before the task resumes.
    mCoroutineManager->StartCoroutine(
        [](engine::WeakRef<GuangHuanBehavior> w) -> engine::Routine {
          // The task's first step is already the next frame's.
          if (auto me = w.lock()) {
            const Unit owner = me->self;
            // Released before the owner is removed, because taking effects back asks the owner
            // whether it is simulated here.
            me->RemoveAllEffects();
            if (owner) owner->RemoveSelf(0);
          }
          co_return;
        }(weak),
        true);
  }
}

void GuangHuanBehavior::RemoveEffects(const Unit& unit, bool removeFromList) {
  if (removeFromList) {
    auto it = std::find(active_targets.begin(), active_targets.end(), unit);
    if (it != active_targets.end()) active_targets.erase(it);
  }
  // With kept effects the unit is merely unlisted, so it can enter again and stack: attack 100
  // becomes 150, then 200 on the second entry. The raw pointer is tested so that a unit whose
  // handle already tests false still gets its attachments removed.
  if (keep_effect() || !data || !unit.raw()) return;
  const bool master = OwnerIsMaster();
  if (master) {
    if (data->attachHighEffs)
      for (const auto& id : *data->attachHighEffs)
        if (auto m = HighEffManager::Of(unit)) m->RemoveHighEffect_PreHandler(id);
    if (data->attachBuffs)
      for (const auto& id : *data->attachBuffs) ActionManager::RemoveBuff(id, unit, self, -1, true);
  }
  if (auto it = mPlayEffectActions.find(unit->unique_id); it != mPlayEffectActions.end()) {
    auto effect = it->second;
    // Erased before Destroy, so nothing that call sets off can reach the same effect through the
    // map.
    mPlayEffectActions.erase(it);
    if (effect) effect->Destroy();
  }
  const bool hasDamage = data->damage_ids && !data->damage_ids->empty() && Valid(data->damage_ids->front());
  if (!master || !hasDamage) return;
  auto change = unit ? unit->dataChange() : nullptr;
  if (!change) return;  // a unit without a data-change component keeps its changes
  // Decided per record: a unit that entered with +50 attack and -10 hit points leaves with the
  // attack back at 100 and the hit points still at 990.
  for (const auto& id : *data->damage_ids) {
    auto damage = Core::Model::DamageDataMgr::Instance()->GetVo(id);
    if (damage && damage->CanRevert()) change->doBuffWoundAction(id, data->skill_level, self, true);
  }
}

void GuangHuanBehavior::RemoveAllEffects() {
  // Runs again on every end (disable, destroy, one-shot): the first release
  // empties the list, later ones find nothing, and the end notice is sent once.
  const bool logged = data && data->higheffId == kLoggedAura && !active_targets.empty();
  std::string text = logged ? std::string("GuangHuan ") + kLoggedAura + " RemoveAllEffects\n" : std::string();
  // A copy, so the loop stays valid if a release leads back into code that changes the list.
  const EntityList released = active_targets;
  for (const auto& unit : released) {
    if (logged && unit.raw() && unit->gameObject()) text += "Remove Entity : " + unit->gameObject()->name() + "\n";
    RemoveEffects(unit, false);
  }
  active_targets.clear();
  if (!ended_) {
    // Set before the calls below, since the end notice can destroy the node and lead back here
    // through OnDisable.
    ended_ = true;
    RevertSelfAttachEffect();
    if (OnGuangHuanEnd) {
      // Moved to a local so the function outlives its member if the call destroys this aura.
      auto end = std::move(OnGuangHuanEnd);
      OnGuangHuanEnd = nullptr;
      end();
    }
  }
  if (logged) ClientLogger::Info(text);
  if (engine::GameObject* go = gameObject()) Utils::CommonUtils::DestroyObject(engine::Ref<engine::Object>(go));
}

// Runs once at the end, not as units leave, and regardless of keep_effect: the owner keeps its own
// effects while the aura stands, even with nobody inside.
void GuangHuanBehavior::RevertSelfAttachEffect() {
  if (!OwnerIsMaster() || !data || !data->attachSelfHighEffs) return;
  if (auto m = HighEffManager::Of(self))
    for (const auto& id : *data->attachSelfHighEffs) m->RemoveHighEffect_PreHandler(id);
}

}  // namespace OmbrelClient::Character
