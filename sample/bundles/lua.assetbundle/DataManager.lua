-- The configuration tables of the sample game, by table name and row key.
DataManager = {}

local tables = {
  SysDeviceVo = {
    ["headless"] = { qualityLevel = 3 },
  },
  SysHeroMainVo = {
    ["1206"] = { hero_id = "1206", name = "Sample Hero", skill_num = "3" },
  },
}

function DataManager.GetTable(name) return tables[name] end

function DataManager.GetItem(name, key)
  local t = tables[name]
  if t == nil then return nil end
  return t[tostring(key)]
end
