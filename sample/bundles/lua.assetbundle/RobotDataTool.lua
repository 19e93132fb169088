-- Robot opponents: a role id with a "SysRobotVo" row is a robot, whose team
-- the battle spawns as a monster wave instead of hero by hero.
RobotDataTool = {}

function RobotDataTool.CheckRobot(roleId)
  return ConfigTables.SysRobotVo ~= nil and ConfigTables.SysRobotVo[tostring(roleId)] ~= nil
end
