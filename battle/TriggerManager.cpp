#include "battle/TriggerManager.h"

#include "core/context/ClientContext.h"
#include "engine/base/Exceptions.h"

namespace OmbrelClient::Message {

namespace {
// TriggerManager's type-wide tables, one set per client.
struct TriggerManagerStatics : ClientContext::Part {
  std::map<std::string, std::shared_ptr<VTrigger>> triggers;
  std::map<int32_t, std::vector<std::shared_ptr<GameTrigger>>> game_callbacks;
  std::map<int32_t, std::vector<std::shared_ptr<UnitTrigger>>> character_callbacks;
  std::vector<std::shared_ptr<TimerTrigger>> timer_callbacks;
};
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
  s.triggers.clear();
  s.timer_callbacks.clear();
  s.character_callbacks.clear();
  s.game_callbacks.clear();
}

}  // namespace OmbrelClient::Message
