/*
 * Each call fetches the map manager's instance again and forwards to it, so no state is kept here
 * between calls. Unit lists pass through Copy, which gives the caller a vector of its own. The
 * skill queries start from PlayerSkills, which goes from the controlled hero to that hero's skill
 * manager and gives null when either is missing.
 */
#include "lua_api/CMapManager.h"

#include "battle/MapManager.h"
#include "config_data/SkillData.h"
#include "lua_api/CSkill.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"
#include "units/Entity.h"

namespace OmbrelScript {

using OmbrelClient::Battle::MapManager;
using OmbrelClient::Character::EntityListRef;

namespace {
// Keeps a missing list apart from an empty one: null gives nullopt, a list without units gives an
// empty vector. The elements are references, so the vector is new but the units in it are still
// the registry's.
CMapManager::Units Copy(const EntityListRef& list) {
  if (!list) return std::nullopt;
  return std::vector<CMapManager::Unit>(list->begin(), list->end());
}

// The controlled hero's skill manager, or none.
std::shared_ptr<OmbrelClient::Skills::SkillManager> PlayerSkills() {
  auto player = MapManager::Instance()->GetPlayer();
  if (!player) return nullptr;
  return player->skillManager();
}
}  // namespace

void CMapManager::SingletonCreate() { MapManager::Instance()->SingletonCreate(); }
void CMapManager::SingletonDestroy() { MapManager::Instance()->SingletonDestroy(); }
CMapManager::Unit CMapManager::GetPlayer() { return MapManager::Instance()->GetPlayer(); }
CMapManager::Units CMapManager::GetPlayers() { return Copy(MapManager::Instance()->GetPlayers()); }
CMapManager::Units CMapManager::GetPlayers(bool alive) { return Copy(MapManager::Instance()->GetPlayers(alive)); }
CMapManager::Units CMapManager::GetBLPlayers() { return Copy(MapManager::Instance()->GetBLPlayers()); }

// The casts check no range, so the caller must pass numbers that belong to the two enums.
CMapManager::Units CMapManager::GetMapEntity(int32_t teamType, int32_t targetTag, bool yn) {
  return Copy(MapManager::Instance()->GetMapEntity(static_cast<OmbrelClient::Character::TeamType>(teamType),
                                                   static_cast<OmbrelClient::Character::TargetTag>(targetTag), yn));
}

CMapManager::Unit CMapManager::GetUnit(int32_t unique_id) { return MapManager::Instance()->GetUnit(unique_id); }

engine::Ref<engine::Transform> CMapManager::SpawnUIToObject(const engine::Ref<engine::GameObject>& prefab,
                                                            const engine::Ref<engine::Transform>& parent) {
  return MapManager::Instance()->SpawnUI(prefab, parent);
}

engine::Ref<engine::Transform> CMapManager::SpawnEffect(const std::string& effectId) {
  return MapManager::Instance()->SpawnEffect(effectId);
}

void CMapManager::DespawnEffect(const engine::Ref<engine::Transform>& t) { MapManager::Instance()->DespawnEffect(t, 0); }

CMapManager::SkillIds CMapManager::GetPlayerInitiativeSkills() {
  auto skills = PlayerSkills();
  if (!skills) return std::nullopt;
  return skills->InitiativeSkills();
}

std::shared_ptr<CSkill> CMapManager::GetSkillById(const std::string& skill_id) {
  auto skills = PlayerSkills();
  if (!skills) return nullptr;
  auto skill = skills->getSkillById(skill_id);
  if (!skill) return nullptr;
  auto summary = std::make_shared<CSkill>();
  summary->skillMainId = skill->skillMainId();
  summary->level = skill->skillLevel;
  // A skill without a record still gives a summary: id and level come from the skill itself, while
  // name and icon stay empty.
  if (auto data = skill->data()) {
    summary->skillName = data->skill_name;
    summary->skilll_icon1 = data->skill_icon1;
  }
  return summary;
}

}  // namespace OmbrelScript
