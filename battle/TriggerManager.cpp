/*
 * Keeps one set of trigger tables for each client and offers access, lookup and bulk removal over
 * it. The accessors return references into that shared set, so a change made through one is seen
 * by every later call for the same client. Removal takes two routes: RemoveAllTriggers empties the
 * tables directly, while the Destroy calls pass triggers one at a time to DestroyTrigger.
 */
#include "battle/TriggerManager.h"

#include "core/context/ClientContext.h"
#include "engine/base/Exceptions.h"
#include "units/Entity.h"

namespace OmbrelClient::Message {

namespace {
// TriggerManager's type-wide tables, one set per client.
struct TriggerManagerStatics : ClientContext::Part {
  std::map<std::string, std::shared_ptr<VTrigger>> triggers;
  std::map<int32_t, std::vector<std::shared_ptr<GameTrigger>>> game_callbacks;
  std::map<int32_t, std::vector<std::shared_ptr<UnitTrigger>>> character_callbacks;
  std::vector<std::shared_ptr<TimerTrigger>> timer_callbacks;
  // The event being handled: its unit, that unit's target and the trigger of
  // each kind. Nothing fills them.
  engine::Ref<Character::Entity> m_trigger_unit, m_target_unit;
  std::shared_ptr<UnitTrigger> m_unit_trigger;
  std::shared_ptr<GameTrigger> m_game_trigger;
  std::shared_ptr<TimerTrigger> m_time_trigger;
};
// Looked up on each call; a reference cached in a static would tie every client to the first one's
// tables.
TriggerManagerStatics& Statics() { return ClientContext::Of<TriggerManagerStatics>(); }
}  // namespace

void TriggerManager::SingletonCreate() {
  throw engine::InvalidOperationException("TriggerManager.SingletonCreate is not implemented");
}
void TriggerManager::SingletonDestroy() {
  throw engine::InvalidOperationException("TriggerManager.SingletonDestroy is not implemented");
}

std::map<std::string, std::shared_ptr<VTrigger>>& TriggerManager::triggers() { return Statics().triggers; }
std::map<int32_t, std::vector<std::shared_ptr<GameTrigger>>>& TriggerManager::game_callbacks() {
  return Statics().game_callbacks;
}
std::map<int32_t, std::vector<std::shared_ptr<UnitTrigger>>>& TriggerManager::character_callbacks() {
  return Statics().character_callbacks;
}
std::vector<std::shared_ptr<TimerTrigger>>& TriggerManager::timer_callbacks() { return Statics().timer_callbacks; }

void TriggerManager::RemoveAllTriggers() {
  auto& s = Statics();
  // Clearing drops only the tables' shared references: a trigger also held elsewhere lives on, and
  // the m_ slots are left as they are.
  s.triggers.clear();
  s.timer_callbacks.clear();
  s.character_callbacks.clear();
  s.game_callbacks.clear();
}

void TriggerManager::DestroyTriggers(TriggerType type) {
  // DestroyTrigger takes the trigger out of the map, which would invalidate the iterator of a loop
  // still running over it, so the matches are copied first. The copies also keep each trigger
  // alive until its turn.
  std::vector<std::shared_ptr<VTrigger>> live;
  for (const auto& [id, trigger] : triggers())
    if (trigger && trigger->trigger_type == static_cast<int32_t>(type)) live.push_back(trigger);
  for (const auto& trigger : live) DestroyTrigger(trigger);
}

void TriggerManager::DestroyAllTriggers() {
  // Same copy-first order as in DestroyTriggers, without the kind test; a null entry is passed
  // over and stays in the map.
  std::vector<std::shared_ptr<VTrigger>> live;
  for (const auto& [id, trigger] : triggers())
    if (trigger) live.push_back(trigger);
  for (const auto& trigger : live) DestroyTrigger(trigger);
}

// The kind picks the slot: UnitTrigger gives m_unit_trigger as a VTrigger pointer sharing
// ownership. An empty slot and an unlisted kind both give null.
std::shared_ptr<VTrigger> TriggerManager::GetTrigger(TriggerType type) {
  auto& s = Statics();
  switch (type) {
    case TriggerType::GameTrigger: return s.m_game_trigger;
    case TriggerType::UnitTrigger: return s.m_unit_trigger;
    case TriggerType::TimerTrigger: return s.m_time_trigger;
    default: return nullptr;
  }
}

engine::Ref<Character::Entity> TriggerManager::GetTriggerUnit() { return Statics().m_trigger_unit; }
engine::Ref<Character::Entity> TriggerManager::GetTargetUnit() { return Statics().m_target_unit; }

void TriggerManager::DumpTriggers() const {
  size_t seen = 0;
  for (const auto& [event, list] : Statics().game_callbacks) seen += list.size();
  for (const auto& [event, list] : Statics().character_callbacks) seen += list.size();
  (void)seen;
}

}  // namespace OmbrelClient::Message
