#pragma once
// CMapManager: the battle's unit registry and spawned objects as Lua reads
// them, through the map manager, and the controlled hero's skills. Lists are
// new copies made on every call (none when the registry has no such list), so
// Lua changing them changes nothing. Static, main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

class CSkill;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelScript {

class CMapManager {
 public:
  using Unit = engine::Ref<OmbrelClient::Character::Entity>;
  using Units = std::optional<std::vector<Unit>>;
  using SkillIds = std::optional<std::vector<std::string>>;

  // The map manager's scene set-up (once per scene) and tear-down.
  static void SingletonCreate();
  static void SingletonDestroy();
  static Unit GetPlayer();
  // The player side's heroes as the registry holds them.
  static Units GetPlayers();
  // The heroes of every side, only living ones when alive is set.
  static Units GetPlayers(bool alive);
  static Units GetBLPlayers();
  static Units GetMapEntity(int32_t teamType, int32_t targetTag, bool yn);
  static Unit GetUnit(int32_t unique_id);
  static engine::Ref<engine::Transform> SpawnUIToObject(const engine::Ref<engine::GameObject>& prefab,
                                                        const engine::Ref<engine::Transform>& parent);
  // Null for an invalid or unloadable effect, after the map manager's log.
  static engine::Ref<engine::Transform> SpawnEffect(const std::string& effectId);
  static void DespawnEffect(const engine::Ref<engine::Transform>& t);
  // The controlled hero's initiative skill ids; none without a hero or skills.
  static SkillIds GetPlayerInitiativeSkills();
  // A new summary of the controlled hero's skill; none without one.
  static std::shared_ptr<CSkill> GetSkillById(const std::string& skill_id);
};

}  // namespace OmbrelScript
