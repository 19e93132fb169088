-- Player data the native table queries read.
ModelTools = {}

-- The player's role: the team order of its heroes and the last guide group it finished.
ModelTools.roleData = { skill_order = "[1, 2, 3]", guide_id_finished = "g103" }
-- The player's heroes by team index; index 3 is an empty place.
ModelTools.heroesByTeamIndex = { [1] = { configid = "1206" }, [2] = { configid = "1207" } }

function ModelTools.Get_roleData_X() return ModelTools.roleData end
function ModelTools.Get_heroData_ByTeamIndex(teamIndex) return ModelTools.heroesByTeamIndex[teamIndex] end
