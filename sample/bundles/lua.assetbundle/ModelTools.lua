-- Player data the native table queries read.
ModelTools = {}

function ModelTools.Get_roleData_X() return { skill_order = "1,2,3", guide_id_finished = "" } end
function ModelTools.Get_heroData_ByTeamIndex(teamIndex) return { configid = "1206" } end
