-- Player data the native table queries read.
ModelTools = {}

-- The player's role: the team order of its heroes and the last guide group it finished.
ModelTools.roleData = { skill_order = "[1, 2, 3]", guide_id_finished = "g103" }
-- The player's heroes by team index; index 3 is an empty place.
ModelTools.heroesByTeamIndex = { [1] = { configid = "1206" }, [2] = { configid = "1207" } }

function ModelTools.Get_roleData_X() return ModelTools.roleData end
function ModelTools.Get_heroData_ByTeamIndex(teamIndex) return ModelTools.heroesByTeamIndex[teamIndex] end

-- The player's heroes of the current battle by hero id (the sample battle's
-- own heroes: the player's own entry has teamindex 1).
function ModelTools.Get_heroData_byHeroId(heroId)
  for _, hero in ipairs(SampleBattle and SampleBattle.selfHeros or {}) do
    if hero.id == tonumber(heroId) then return hero end
  end
  return nil
end

-- The opponent's heroes of the current battle by hero id, and by team slot of
-- the opponent role (the sample battle's enemy heroes, whatever the role).
function ModelTools.Get_targetHeroData_By_heroId_X(heroId)
  for _, hero in ipairs(SampleBattle and SampleBattle.enemyHeros or {}) do
    if hero.id == tonumber(heroId) then return hero end
  end
  return nil
end
function ModelTools.Get_targetherodata_ByTeamIndex(roleId, teamIndex)
  for _, hero in ipairs(SampleBattle and SampleBattle.enemyHeros or {}) do
    if hero.teamindex == tonumber(teamIndex) then return hero end
  end
  return nil
end

-- Test hero records the battle drops when it ends; the sample counts the calls.
ModelTools.clearFakeHeroDataCalls = 0
function ModelTools.ClearFakeHeroData()
  ModelTools.clearFakeHeroDataCalls = ModelTools.clearFakeHeroDataCalls + 1
end
