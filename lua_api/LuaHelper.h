#pragma once
// Native helpers of the Lua game interface.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}
namespace engine::lua {
class LuaTable;
}
namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelScript {

class LuaManager;

class LuaHelper {
 public:
  // The LuaManager registered with the facade, or none.
  static engine::Ref<LuaManager> GetLuaManager();
  // "DataManager".GetTable(dataName) / GetItem(dataName, dataId): the first
  // result when it is a Lua table, else none.
  static std::shared_ptr<engine::lua::LuaTable> GetLuaData(const std::string& dataName);
  static std::shared_ptr<engine::lua::LuaTable> GetLuaDataById(const std::string& dataName, const std::string& dataId);
  // "HeroDataTool".GetHeroAttr(hero_id, playerType, npc_id) and
  // GetMonsterAttr(npc_id): the unit's table of attribute id to value, or
  // none when Lua gives no table.
  static std::shared_ptr<engine::lua::LuaTable> GetHeroAttr(int32_t hero_id, int32_t playerType,
                                                            const std::string& npc_id);
  static std::shared_ptr<engine::lua::LuaTable> GetMonsterAttr(const std::string& npc_id);
  // Starts the high effect "shock" at level 1 on the player's side heroes
  // (the battle registry's list), with the controlled hero acting, no skill
  // point, no owner, as a client-to-server action.
  static void ActionStartHighEffect();
  // Keeps `follow` on the position of `target` plus `offset` (every 0.033 s
  // of game time, while `target` is active) through a new model-effect
  // action, until `target` is destroyed, which destroys `follow` too.
  static void FollowObj(const engine::Ref<engine::GameObject>& target, const engine::Ref<engine::GameObject>& follow,
                        const engine::Vector3& offset);
  // Drops the Lua subscriptions of the web, game, battle and UI bus bridges,
  // in that order, before every load and reload of the Lua state; the entity
  // bridge keeps its own.
  static void RemoveAllCachedListenMessage();
  // "LevelManager".GetSpecialDamageRatio(target, caster): the level's factor
  // on a hit's damage; 1 when Lua gives no result (no state, no module).
  static float GetSpecialDamageRatio(const engine::Ref<OmbrelClient::Character::Entity>& target,
                                     const engine::Ref<OmbrelClient::Character::Entity>& casterUnit);
  // "LevelManager"."CheckLevelPassed"(scene id): whether the level has been
  // passed; false when Lua gives no result.
  static bool CheckLevelPassed(const std::string& sceneId);
  // "GameLimitDataTool"."CheckGameLimit"(limit id, advancement level): whether
  // the limit allows it; false when Lua gives no result.
  static bool CheckSkillLimit(const std::string& limitid, int32_t jinjie_level);
  // "BattleManager"."EndBattle"(isPass, text) and "PassRound"(isPass, text):
  // a battle's and a round's result handed to Lua.
  static void EndBattle(bool isPass, const std::string& text);
  static void PassRound(bool isPass, const std::string& text);

  // The living boss or monster of the hero's enemies nearest to it, anywhere
  // on the map; none without one.
  static engine::Ref<OmbrelClient::Character::Entity> findClosestTargetByDefault(
      const engine::Ref<OmbrelClient::Character::Entity>& hero);
  // The player's selected target (PlayerControlMgr.SetSelectedTarget).
  static void SetSelectedTarget(const engine::Ref<OmbrelClient::Character::Entity>& e, bool manual);
};

}  // namespace OmbrelScript

// Native callers of the client's framework reach it under their own namespace.
namespace OmbrelClient::Framework {
using OmbrelScript::LuaHelper;
}  // namespace OmbrelClient::Framework
