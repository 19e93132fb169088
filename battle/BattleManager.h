#pragma once
// BattleManager: the battle flow's single instance; holds the description of
// the current battle (one BattleInfo, reused and overwritten by every start
// table) and the robot table "SysRobotVo".
//
// Lua's battle facade hands the start table to InitBattleInfo before the
// battle scene starts; the spawners, the rounds and the AI read and update the
// carried-over values through the getters and setters. Main thread only.
//
// A start table that cannot describe a battle (no "info" table, no
// "sceneId", a scene without its row or a row lacking a column, a value of
// the wrong kind, a hero list with holes) is refused: InitBattleInfo logs an
// error naming the key and answers false, and neither the record nor the
// damage arithmetic's job-restraint table changes. Nothing throws.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/BattleInfo.h"
#include "core/context/Singleton.h"

namespace engine::lua {
class LuaTable;
}

namespace OmbrelClient::Battle {

class BattleManager : public Singleton<BattleManager> {
 public:
  using LuaTableRef = std::shared_ptr<engine::lua::LuaTable>;

  // Loads robotInfos when a Lua state runs (see robotInfos).
  BattleManager();

  // No effect.
  void SingletonCreate() override {}
  void SingletonDestroy() override {}

  // The whole configuration table "SysRobotVo", keyed by row key text. Loaded
  // while it is still empty: by the constructor when Lua runs, else by the
  // next start table (the unit model reads this instance before any Lua
  // runs). Null while not loaded.
  LuaTableRef robotInfos;
  // The current battle; an empty description until a start table fills it.
  std::shared_ptr<BattleInfo> battleInfo = std::make_shared<BattleInfo>();

  // Fills battleInfo from the start table: "info" (flags, "sceneId",
  // "roundIndex", "roundCount", "tblBattleSpecialParam", "isShowHudBar"),
  // "battleconfigId", the scene row, "extra" and the hero lists. False, with
  // an error line and nothing changed, for a table that cannot describe a battle.
  bool InitBattleInfo(const LuaTableRef& param);

  // The carried-over hit points of the hero; -1 when heroHps is absent or
  // lacks the id.
  int32_t GetHeroHp(int32_t heroId) const;
  // Stores the value in heroHps; nothing while heroHps is absent.
  void SetHeroHp(int32_t heroId, int32_t hp);
  // heroHpPercents[index] when present, else 1.
  float GetHeroHpPercent(int32_t index) const;
  // The carried-over skill text of the hero, or none.
  std::optional<std::string> GetHeroSkill(int32_t heroId) const {
    return battleInfo ? battleInfo->GetHeroSkill(heroId) : std::nullopt;
  }
  void SetRoundIndex(int32_t roundIndex);
  void SetHeroIndex(int32_t heroIndex);

  // The 1-based team slot of an enemy hero: from enemyHeros when present
  // (0 when the id is not there), else the position of npcId in the
  // "robot_id" list of the current opponent's robot row (player preference
  // "TargetRoleId"), 0 when not in it; -1 without the robot table or row, or
  // when the row cannot be read (logged).
  int32_t Get_enemyHeroTeamIndex(int32_t heroId, const std::string& npcId) const;

 private:
  class StartTable;
  // The steps of InitBattleInfo, each reading into the staged record.
  static void HanldeScene(BattleInfo& info);
  static void HandleExtra(const StartTable& extra, BattleInfo& info);
  static void HandleHero(const StartTable& param, BattleInfo& info);
  void LoadRobotInfos();
};

}  // namespace OmbrelClient::Battle
