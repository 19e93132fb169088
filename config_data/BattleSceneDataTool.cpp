#include "config_data/BattleSceneDataTool.h"

#include "core/log/ClientLogger.h"
#include "engine/lua/LuaTable.h"
#include "lua_host/ErrorMessages.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Core::Model {

using OmbrelScript::Util;

ConfigRow BattleSceneDataTool::GetMonsterPack(const std::string& sceneId, int32_t roundIndex) {
  ConfigRow scene = ConfigRow::Find("SysBattleSceneVo", sceneId);
  if (!scene) return {};
  const std::vector<int32_t> rounds = scene.IntArray("battle_round_id");
  if (rounds.empty()) return {};
  if (rounds.size() > 1 && roundIndex >= rounds[1]) {
    ClientLogger::Error("battle_scene表battle_round_id字段代表的怪物组数量不足 id: " + sceneId);
    return {};
  }
  const std::string roundId = std::to_string(static_cast<int64_t>(rounds[0]) + roundIndex);
  ConfigRow round = ConfigRow::Find("SysBattleRoundVo", roundId);
  if (!round) {
    const std::string text = "monster_pack表里没有这个id: " + roundId;
    ClientLogger::Error(text);
    Framework::CViewHelper::OpenInfoView(engine::Variant(text), "确定");
  }
  return round;
}

std::shared_ptr<engine::lua::LuaTable> BattleSceneDataTool::GetSceneWaveInfo(const std::string& sceneId,
                                                                             int32_t roundIndex) {
  auto results = Util::CallMethod("BattleSceneDataTool", "GetSceneWaveInfo",
                                  {engine::Variant(sceneId), engine::Variant(roundIndex)});
  if (results.empty() || !results[0].is<std::shared_ptr<engine::lua::LuaTable>>()) return nullptr;
  auto table = results[0].as<std::shared_ptr<engine::lua::LuaTable>>();
  return table && !table->IsNull() ? table : nullptr;
}

int32_t BattleSceneDataTool::DYT_TotalFloorCount() {
  auto results = Util::CallMethod("BattleSceneDataTool", "RoundCount", {engine::Variant(6)});
  if (results.empty()) return 0;
  return Util::LuaInt(results[0]);
}

}  // namespace OmbrelClient::Core::Model
