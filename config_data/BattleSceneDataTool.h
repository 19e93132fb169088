#pragma once
// BattleSceneDataTool: the rounds of a battle scene ("SysBattleSceneVo" by
// scene id, "SysBattleRoundVo" by round row id) and two answers of the Lua
// module "BattleSceneDataTool". Static, main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "config_data/ConfigRow.h"

namespace engine::lua {
class LuaTable;
}

namespace OmbrelClient::Core::Model {

class BattleSceneDataTool {
 public:
  // The round row of the scene's round `roundIndex` (from 0): the scene's
  // "battle_round_id" holds the first round's row id and the number of
  // rounds. An empty row for a missing scene or an empty list; a round past
  // the count and a missing round row are logged (the latter also shown in
  // the information view). A "battle_round_id" that is not a Lua array raises
  // ConfigException.
  static ConfigRow GetMonsterPack(const std::string& sceneId, int32_t roundIndex);
  // Lua "BattleSceneDataTool"."GetSceneWaveInfo"(sceneId, roundIndex) when it
  // answers a table; null otherwise.
  static std::shared_ptr<engine::lua::LuaTable> GetSceneWaveInfo(const std::string& sceneId, int32_t roundIndex);
  // Lua "BattleSceneDataTool"."RoundCount"(6) as an integer; 0 without an answer.
  static int32_t DYT_TotalFloorCount();
};

}  // namespace OmbrelClient::Core::Model
