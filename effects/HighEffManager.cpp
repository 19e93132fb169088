#include "effects/HighEffManager.h"

#include "core/text/StringUtils.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

HighEffManager::HighEffManager(const engine::Ref<Entity>& unit) : unit_(unit.shared()) {}

std::shared_ptr<HighEffManager> HighEffManager::Of(const engine::Ref<Entity>& unit) {
  if (!unit) return nullptr;
  if (!unit->highEffManager) unit->highEffManager = std::make_shared<HighEffManager>(unit);
  return unit->highEffManager;
}

engine::Ref<Entity> HighEffManager::unit() const { return engine::Ref<Entity>(unit_.lock()); }

void HighEffManager::AddHighEffect_PreHandler(const std::string& higheff_id, int32_t skill_level,
                                              const engine::Ref<Entity>& caster,
                                              const std::optional<engine::Vector3>& skillPosition) {
  if (!Utils::StringUtils::CheckValid(higheff_id)) return;
  added_.push_back({higheff_id, skill_level, caster, skillPosition});
}

}  // namespace OmbrelClient::Character
