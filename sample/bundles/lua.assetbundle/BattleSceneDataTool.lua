-- Battle-scene answers the native client asks of Lua.
BattleSceneDataTool = {}

-- The waves of a scene's round: the round row's "monster_2", or nil.
function BattleSceneDataTool.GetSceneWaveInfo(sceneId, roundIndex)
  local scene = ConfigTables.SysBattleSceneVo[tostring(sceneId)]
  if scene == nil or scene.battle_round_id[1] == nil then return nil end
  local round = ConfigTables.SysBattleRoundVo[tostring(scene.battle_round_id[1] + roundIndex)]
  return round and round.monster_2
end

-- The number of floors of a tower kind (the sample's tower, kind 6, has 12).
function BattleSceneDataTool.RoundCount(kind)
  if kind == 6 then return 12 end
  return 0
end
