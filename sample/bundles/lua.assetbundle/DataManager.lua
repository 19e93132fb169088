-- The configuration tables of the sample game, by table name and row key.
-- Each Config*Tables file adds its "Sys" + name + "Vo" tables to ConfigTables.
ConfigTables = ConfigTables or {}
ConfigTables.SysDeviceVo = {
  ["headless"] = { qualityLevel = 3 },
}

require "ConfigUnitTables"
require "ConfigSkillTables"
require "ConfigGuideTables"
require "ConfigBattleTables"
require "ConfigCombatTables"

DataManager = {}

function DataManager.GetTable(name) return ConfigTables[name] end

function DataManager.GetItem(name, key)
  local t = ConfigTables[name]
  if t == nil then return nil end
  return t[tostring(key)]
end
