/*
 * Holds a unit's buffs and applies, repeats and removes them. An add passes the checks in
 * AddBuff_Local, becomes a new buff or another layer in doAddBuff_All, and takes effect in
 * doBuff_Master. DoBuff registers the start action, and the tick covers only buffs registered that
 * way: it applies them again when their time is up and asks for the removal of those that are
 * over. buffList keeps the buffs in the order of adding and buffActionList their start actions.
 * Applying or removing a buff can change both, so loops that do so walk over copies.
 */
#include "effects/BuffManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "actions/ActionManager.h"
#include "config_data/BuffDataMgr.h"
#include "config_data/ConfigRow.h"
#include "config_data/FormulaDataTool.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/log/ClientLogger.h"
#include "core/text/MathUtils.h"
#include "core/text/StringUtils.h"
#include "effects/HighEffManager.h"
#include "effects/StartBuffAction.h"
#include "engine/base/Format.h"
#include "engine/base/Variant.h"
#include "engine/scene/GameObject.h"
#include "units/DataChangeManager.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/StateType.h"

namespace OmbrelClient::Character {

namespace {

bool Valid(const std::string& id) { return Utils::StringUtils::CheckValid(id); }

std::string NameOf(const engine::Ref<Entity>& unit) {
  if (!unit) return std::string();
  auto go = unit->gameObject();
  return go ? go->name() : std::string();
}

// A state slot of the unit's counted states, or null outside 1..99.
CharaState* Slot(const engine::Ref<Entity>& unit, int32_t slot) {
  // A buff_state of 0 gives null, so a buff without a state raises and lowers none.
  if (!unit || slot <= 0 || slot >= static_cast<int32_t>(kStateSlotCount)) return nullptr;
  return &unit->states()[static_cast<size_t>(slot)];
}

// The list is absent, empty or starts with 0 or below, or some entry above 0
// names a state the unit is in.
bool CheckStates(const engine::Ref<Entity>& unit, const std::vector<int32_t>& conditions) {
  // The first entry decides: {0, 5} lets any unit pass, while {5, 0} asks for state 5.
  if (conditions.empty() || conditions.front() <= 0) return true;
  for (int32_t c : conditions) {
    if (c <= 0) continue;
    if (CharaState* s = Slot(unit, c); s && s->IsInState()) return true;
  }
  return false;
}

// Takes one attached high effect off the carrier's high-effect manager, once
// that manager has its removal (RemoveHighEffect_Local); before, nothing.
template <class M>
void RemoveHighEffect(M& highEffects, const std::string& higheff_id) {
  if constexpr (requires { highEffects.RemoveHighEffect_Local(higheff_id); })
    highEffects.RemoveHighEffect_Local(higheff_id);
}

bool ReplayOrNetwork(const Entity* unit) {
  // No unit counts as neither type, so Applies is true for a manager without one.
  if (!unit) return false;
  const UnitControlType t = unit->unitControlType();
  return t == UnitControlType::Replay || t == UnitControlType::PvpNetControl;
}

}  // namespace

BuffManager::BuffManager() = default;

// Null for an absent unit, a unit without the facade or one without this component, so callers
// test the result.
std::shared_ptr<BuffManager> BuffManager::Of(const engine::Ref<Entity>& unit) {
  if (!unit) return nullptr;
  auto* f = unit->FacadeUnitComponentManager();
  return f ? f->GetUnitComponent<BuffManager>(false) : nullptr;
}

// Guards the application, the tick and the reverting. Buffs are still listed, layered, removed and
// announced when this is false.
bool BuffManager::Applies() const { return !ReplayOrNetwork(selfNow()); }

std::shared_ptr<BuffVo> BuffManager::GetBuff(const std::string& buff_id) const {
  for (const auto& [id, vo] : buffList)
    if (id == buff_id) return vo;
  return nullptr;
}

bool BuffManager::IsHaveBuff(const std::string& buffId) const {
  return std::any_of(buffList.begin(), buffList.end(), [&](const auto& e) { return e.first == buffId; });
}

std::shared_ptr<StartBuffAction> BuffManager::ActionOf(const std::string& buff_id) const {
  auto it = buffActionList.find(buff_id);
  return it == buffActionList.end() ? nullptr : it->second;
}

// ---- add

void BuffManager::AddBuff_Action(const std::string& buff_id, int32_t skill_level,
                                 const engine::Ref<Entity>& casterUnit) {
  AddBuff_Local(buff_id, skill_level, casterUnit);
}

void BuffManager::AddBuff_Local(const std::string& buff_id, int32_t skill_level,
                                const engine::Ref<Entity>& casterUnit) {
  if (!Valid(buff_id)) return;
  const engine::Ref<Entity> carrier = self();
  auto data = Core::Model::BuffDataMgr::Instance()->GetVo(buff_id, skill_level);
  if (!data) {
    ClientLogger::Error(NameOf(carrier) + " " + buff_id + " 找不到数据!");
    return;
  }
  if (!CheckStates(carrier, data->conditions)) {
    ClientLogger::Warn(NameOf(carrier) + " " + buff_id + " 不生效，因为目标不处于设定的状态");
    return;
  }
  // Only debuffs are refused by an invincible carrier; other buffs go on to the draw.
  if (carrier && carrier->State(StateType::WuDi).IsInState() && data->isDebuff()) {
    ClientLogger::Warn(NameOf(carrier) + " " + buff_id + " 不生效，因为目标处于无敌状态");
    return;
  }
  // The draw comes last, so an add refused by the checks above uses up no random number. With
  // useProbability off, an add that passed them goes through.
  if (useProbability) {
    const std::vector<engine::Variant> params{engine::Variant(skill_level)};
    const float p = Core::Model::FormulaDataTool::GetFormulaParam(data->probability, carrier, casterUnit, &params);
    if (!MathUtils::Rand(p)) return;
  }
  doAddBuff_All(buff_id, skill_level, casterUnit);
}

void BuffManager::doAddBuff_All(const std::string& buff_id, int32_t skill_level,
                                const engine::Ref<Entity>& casterUnit) {
  if (auto held = GetBuff(buff_id)) {
    // The newest caster takes over in every branch below, even when the layer limit then refuses
    // the add.
    held->casterUnit = casterUnit;
    const int32_t max_layers = held->data->max_layers;
    // A limit of 1 only restarts the time: no new application and no notice. A limit of 0 means no
    // limit. With a limit of 3, the second and third adds raise the layer to 2 and 3 and apply
    // again, and a fourth changes nothing but the caster.
    if (max_layers == 1) {
      held->Reset();
      return;
    }
    if (max_layers != 0 && held->layer >= max_layers) return;
    ++held->layer;
    held->Reset();
    doBuff_Master(buff_id, skill_level);
    SendMsg(static_cast<int32_t>(Message::BattleMessageType::Battle_Action_AddBuff), held);
    return;
  }
  auto vo = BuffVo::Create(buff_id, skill_level, casterUnit, 1);
  if (!vo) return;
  vo->layer = 1;
  // Listed before the application, because doBuff_Master finds the buff by id, and a record that
  // attaches itself must come back as a held buff and not as a second entry.
  buffList.emplace_back(buff_id, vo);
  // Raised once per buff, not per layer; doRemoveBuff_All lowers it once when the last layer goes.
  if (CharaState* s = Slot(self(), vo->data->buff_state)) s->Add();
  vo->Reset();
  doBuff_Master(buff_id, skill_level);
  SendMsg(static_cast<int32_t>(Message::BattleMessageType::Battle_Action_AddBuff), vo);
}

// ---- application

void BuffManager::doBuff_Master(const std::string& buff_id, int32_t skill_level) {
  if (!Applies() || !Valid(buff_id)) return;
  auto buff = GetBuff(buff_id);
  if (!buff) return;
  const engine::Ref<Entity> carrier = self();
  auto data = buff->data;
  // A layer added at another level moves the held record to that level, which the high effects,
  // the attached buff and a later revert then use.
  data->SetSkillLevel(skill_level);
  // A registered start action is played again, which also revives one that has ended; otherwise
  // the factory makes a new one.
  if (auto action = ActionOf(buff_id))
    action->Play();
  else
    ActionManager::StartBuff(buff_id, skill_level, carrier, true);
  if (!carrier) return;
  // The start action's play may have removed the buff: the record and the
  // caster taken above stay valid.
  if (auto change = carrier->dataChange())
    change->doBuffWoundAction(data->damage_ids, 0, buff->casterUnit, false);
  if (data->higheff_ids && !data->higheff_ids->empty())
    if (auto highEffects = HighEffManager::Of(carrier))
      for (const std::string& id : *data->higheff_ids)
        highEffects->AddHighEffect_PreHandler(id, data->skill_level, buff->casterUnit, std::nullopt);
  if (!Valid(data->attach_buff)) return;
  // A record that attaches itself, directly or through others, without a
  // limit of layers would apply without end: the chain stops at a depth no
  // sound record reaches, with an error.
  if (attachDepth_ >= kMaxAttachDepth) {
    ClientLogger::Error(NameOf(carrier) + " " + buff_id + " attaches " + data->attach_buff +
                        ": buffs attached to buffs nest too deep");
    return;
  }
  // The attached buff goes to the same carrier, so its application comes back to this manager
  // while the counter is raised. If A attaches B and B attaches C, the counter goes to 1, then 2,
  // and back to 0.
  ++attachDepth_;
  ActionManager::AddBuff(data->attach_buff, data->skill_level, carrier, buff->casterUnit, true);
  --attachDepth_;
}

// Shows the buff's effects as sub-actions of its start action, then registers that action. A buff
// that has left the list meanwhile is ignored.
void BuffManager::DoBuff(const std::string& buff_id, const std::shared_ptr<StartBuffAction>& action) {
  if (!action || !Valid(buff_id)) return;
  auto buff = GetBuff(buff_id);
  if (!buff) return;
  // Not being registered yet marks the first application. Later ones show the effects again only
  // when isReaptPerform is 1.
  const bool registered = buffActionList.count(buff_id) > 0;
  if (!registered || buff->data->isReaptPerform == 1) {
    if (const auto& ids = buff->data->performids)
      for (const std::string& performid : *ids) {
        if (!Valid(performid)) continue;
        if (auto effect = ActionManager::PlayEffect(performid, self(), std::nullopt, std::nullopt, true))
          action->AddAction(effect);
      }
  }
  // Looked up again because playing the effects may have changed the map. An action already
  // destroyed is not registered, so its buff would not tick.
  if (!buffActionList.count(buff_id) && !action->isDestroyed()) buffActionList.emplace(buff_id, action);
}

// ---- tick

void BuffManager::OnUpdate(float deltaTime) { doUpdateBuff_Master(deltaTime); }

void BuffManager::doUpdateBuff_Master(float deltaTime) {
  if (!Applies() || buffActionList.empty()) return;
  // The buffs with a registered start action, in the order they were added
  // (so re-applications run in the order of the adds); a re-application or
  // removal may change both maps, so the walk runs over this snapshot, and
  // each buff is taken only while it is still held.
  std::vector<std::shared_ptr<BuffVo>> ticking = std::move(tickScratch_);
  // The scratch vector is moved out and handed back at the end: its memory is reused between
  // ticks, and a nested tick would work on a vector of its own.
  ticking.clear();
  for (const auto& [id, vo] : buffList)
    if (vo && buffActionList.count(id)) ticking.push_back(vo);
  // Ended buffs are gathered here and removed after the walk.
  std::vector<std::string> over;
  for (const std::shared_ptr<BuffVo>& buff : ticking) {
    // Compares the object, not the id: a buff removed and added again during the walk is a new
    // object and waits for the next tick.
    const bool held = std::any_of(buffList.begin(), buffList.end(), [&](const auto& e) { return e.second == buff; });
    if (!held) continue;
    buff->OnUpdate(deltaTime);
    if (buff->IsEffective()) {
      // Asked before IsTimeUp, so a buff that is over and due at the same moment is removed
      // without one more application.
      if (buff->IsOver()) {
        over.push_back(buff->buff_id);
      } else if (buff->IsTimeUp()) {
        // Restarts the time before applying. The record's own level is passed on, so a repeat does
        // not change it.
        buff->Reset();
        doBuff_Master(buff->buff_id, buff->data->skill_level);
      }
    } else if (buff->IsOver()) {
      over.push_back(buff->buff_id);
    }
  }
  // Drops the references, so the kept scratch vector does not hold removed buffs alive.
  ticking.clear();
  tickScratch_ = std::move(ticking);
  if (over.empty()) return;
  const engine::Ref<Entity> carrier = self();
  for (const std::string& id : over) ActionManager::RemoveBuff(id, carrier, carrier, -1, true);
}

// ---- remove

void BuffManager::RemoveBuff_Action(const std::string& buff_id, int32_t reduce_layers) {
  RemoveBuff_Local(buff_id, reduce_layers);
}

void BuffManager::RemoveBuff_Local(const std::string& buff_id, int32_t reduce_layers) {
  auto buff = GetBuff(buff_id);
  // A buff being removed stays listed with no layers left until the end of doRemoveBuff_All.
  // Refusing it here stops buffs that attach each other from removing each other without end.
  if (!buff || buff->layer <= 0) return;
  int32_t k = 0;
  // With 5 layers, -1 takes 5, -2 takes 2, 3 takes 3 and 9 takes 5. Zero and other negative values
  // take none, and so does -2 on a single layer, as 1 / 2 is 0.
  if (reduce_layers == -1)
    k = buff->layer;
  else if (reduce_layers == -2)
    k = buff->layer / 2;
  else if (reduce_layers > 0)
    k = std::min(reduce_layers, buff->layer);
  doRemoveBuff_All(buff_id, k);
}

void BuffManager::doRemoveBuff_All(const std::string& buff_id, int32_t k) {
  auto buff = GetBuff(buff_id);
  if (!buff) return;
  // Lowered before anything else runs, so a removal that comes back here sees the new count.
  if (k > 0) buff->layer -= k;
  doRevertBuff_Master(buff, k);
  // Taking only some layers ends here: the state, the start action and the attached buff stay, and
  // no notice is sent.
  if (buff->layer > 0) return;
  const engine::Ref<Entity> carrier = self();
  auto data = buff->data;
  if (data->higheff_ids)
    if (auto highEffects = HighEffManager::Of(carrier))
      for (const std::string& id : *data->higheff_ids) RemoveHighEffect(*highEffects, id);
  // The attached buff leaves with all its layers, including those added from elsewhere.
  if (Valid(data->attach_buff)) RemoveBuff_Local(data->attach_buff, -1);
  if (CharaState* s = Slot(carrier, data->buff_state)) s->Remove();
  if (auto it = buffActionList.find(buff_id); it != buffActionList.end()) {
    auto action = it->second;
    // Unregistered before the destroy, so anything the destroy sets off no longer finds this
    // action.
    buffActionList.erase(it);
    action->Destroy();
  }
  // This buff's entry (the steps above may have changed the list meanwhile).
  auto it = std::find_if(buffList.begin(), buffList.end(), [&](const auto& e) { return e.second == buff; });
  if (it != buffList.end()) buffList.erase(it);
  SendMsg(static_cast<int32_t>(Message::BattleMessageType::Battle_Action_RemoveBuff), buff);
}

void BuffManager::doRevertBuff_Master(const std::shared_ptr<BuffVo>& buff, int32_t k) {
  // Only buffs whose record asks for it are reverted, and never an effective one, whose repeated
  // changes stay.
  if (!Applies() || k < 1 || !buff->data->revert || buff->IsEffective()) return;
  const engine::Ref<Entity> carrier = self();
  auto change = carrier ? carrier->dataChange() : nullptr;
  if (!change) return;
  // One reversal for each layer taken, matching the one application that each layer brought.
  for (int32_t i = 0; i < k; ++i)
    change->doBuffWoundAction(buff->data->damage_ids, buff->data->skill_level, buff->casterUnit, true);
}

// Mode 1 takes buffs and mode 2 debuffs; another mode takes none. A count of 0 or less sets no
// limit, otherwise the earliest added go first: a count of 2 with three debuffs leaves the newest.
int32_t BuffManager::ClearBuff(int32_t mode, int32_t count) {
  std::vector<std::string> selected;
  for (const auto& [id, vo] : buffList) {
    if (count > 0 && static_cast<int32_t>(selected.size()) >= count) break;
    if (!vo) continue;
    if ((mode == 2 && vo->data->isDebuff()) || (mode == 1 && vo->data->isBuff())) selected.push_back(id);
  }
  // Removal erases from buffList, so the ids were gathered first. The result counts the buffs
  // selected, even if one already left with the buff that attached it.
  for (const std::string& id : selected) RemoveBuff_Local(id, -1);
  return static_cast<int32_t>(selected.size());
}

// ---- queries

std::vector<std::string> BuffManager::GetShowBuffs() const {
  std::vector<std::string> out;
  for (const auto& [id, vo] : buffList)
    if (IsShowBuff(id) && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  return out;
}

bool BuffManager::IsShowBuff(const std::string& buff_id) {
  // An id without a row is not shown.
  auto row = Core::Model::ConfigRow::Find("SysSkillBuffVo", buff_id);
  return row && row.Int("show_icon") == 1;
}

void BuffManager::OnBuffEnd(const std::string& buff_id) {
  const engine::Ref<Entity> carrier = self();
  ActionManager::RemoveBuff(buff_id, carrier, carrier, -1, true);
}

void BuffManager::DestroyActions() {
  // Moved out first, so a destroy that comes back to the manager finds an empty map. The buffs
  // stay in buffList but no longer tick.
  auto actions = std::move(buffActionList);
  buffActionList.clear();
  for (auto& [id, action] : actions)
    if (action) action->Destroy();
}

// ---- notices

void BuffManager::SendMsg(int32_t type, const std::shared_ptr<BuffVo>& buff) const {
  if (!buff) return;
  const engine::Ref<Entity> carrier = self();
  // Keeps the fields in the order written here. Apart from the two icon fields, the values are
  // sent as text, and an absent carrier or caster becomes "0".
  nlohmann::ordered_json j;
  j["show_icon"] = buff->data->show_icon;
  j["buff_icon"] = buff->data->buff_icon;
  j["targetUnitUniqueId"] = std::to_string(carrier ? carrier->unique_id : 0);
  j["casterUnitUniqueId"] = std::to_string(buff->casterUnit ? buff->casterUnit->unique_id : 0);
  j["unique_id"] = std::to_string(buff->unique_id);
  j["buff_time"] = engine::ToString(buff->buff_time());
  j["buff_id"] = buff->buff_id;
  j["layer"] = std::to_string(buff->layer);
  Message::BattleMessageManager::SendMsg(type, engine::Variant(j.dump()));
}

// ---- component hooks

void BuffManager::OnStop() { Clear(); }
void BuffManager::OnDeath(const engine::Ref<Entity>&) { Clear(); }
void BuffManager::OnExit() { Clear(); }

void BuffManager::Clear() {
  // Coroutines stop first, so none is still running when the buffs go.
  if (mCoroutineManager) mCoroutineManager->StopAllCoroutine();
  DestroyBuffs();
}

void BuffManager::DestroyBuffs() {
  std::vector<std::string> ids;
  // The ids are copied because each removal may erase entries from buffList, attached buffs
  // included.
  for (const auto& [id, vo] : buffList) ids.push_back(id);
  const engine::Ref<Entity> carrier = self();
  for (const std::string& id : ids) ActionManager::RemoveBuff(id, carrier, carrier, -1, true);
}

}  // namespace OmbrelClient::Character
