#pragma once
// LevelManager: the index of the battle-configuration table
// "SysBattleConfigVo" that traces a level (a battle scene id) to the battle
// that contains it: battle ids by battle type, scene ids by battle id. Built
// once per run by InitBattlesConfig (Lua calls it through the level facade)
// and never cleared. Main thread only. A missing table leaves the index
// unbuilt (a later call tries again); a row whose "scene_id" is not a table
// is logged and left out.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleType.h"
#include "core/context/Singleton.h"

namespace engine::lua {
class LuaTable;
}

namespace OmbrelClient::Battle {

class LevelManager : public Singleton<LevelManager> {
 public:
  using Texts = std::vector<std::string>;

  // The instance, recorded by SingletonCreate.
  std::weak_ptr<LevelManager> thInistance;
  std::map<int32_t, Texts> battleList;        // battle type -> battle ids, in table order
  std::map<std::string, Texts> sceneList;     // battle id -> its scene ids
  std::map<int32_t, Texts> passedBattleList;  // never filled
  bool isInitLevel = false;

  void InitBattlesConfig();
  // The battle ids of the type, or none.
  std::optional<Texts> GetConfigBattles(int32_t battle_type) const;
  // The scene ids of the battle, or none.
  std::optional<Texts> GetConfigLevels(const std::string& battle_id) const;
  // The first battle of the type whose scenes hold the level; none (logged
  // "关卡{0}, 类型{1}没有对应的battleconfig") when no battle does.
  std::optional<std::string> GetBattleIdByLevelId(const std::string& levelId, BattleType battleType) const;
  // Takes the level facade's enemy hero list and does nothing with it.
  void SetEnemyHeroWithHeroDataList(const std::shared_ptr<engine::lua::LuaTable>& /*heros*/) {}

  // Records the instance and writes an error line with its text form.
  void SingletonCreate() override;
  void SingletonDestroy() override {}
};

}  // namespace OmbrelClient::Battle
