-- Attribute tables of the sample game's units, as the native unit set-up asks
-- for them: attribute id to value (1 Hp, 2 Mp, 3 Attack, 4 DefenseP,
-- 5 DefenseM, 6 HitProp, 7 DodgeProp, 8 CritProp, 9 UnCritProp, 10 DamageR,
-- 11 DamageB, 12 MoveSpeed, 13 AttackSpeed, 14 AttackRange, 15 WarningRange,
-- 16 HpMax, 17 MpMax, 18 MpRestore, 19 CDReduce).
HeroDataTool = {}

HeroDataTool.heroAttrs = {
  ["1206"] = { [1] = 800, [2] = 200, [3] = 60, [4] = 20, [5] = 15, [6] = 0.9, [7] = 0.05, [8] = 0.1, [9] = 0,
               [10] = 0, [11] = 0, [12] = 3.5, [13] = 1.2, [14] = 2, [15] = 8, [16] = 800, [17] = 200, [18] = 2,
               [19] = 1 },
  ["1207"] = { [1] = 600, [2] = 300, [3] = 75, [4] = 12, [5] = 18, [6] = 0.95, [7] = 0.08, [8] = 0.15, [9] = 0,
               [10] = 0, [11] = 0, [12] = 3.2, [13] = 0.9, [14] = 6, [15] = 10, [16] = 600, [17] = 300, [18] = 3,
               [19] = 1 },
  ["1208"] = { [1] = 1000, [2] = 150, [3] = 80, [4] = 30, [5] = 20, [6] = 0.9, [7] = 0.05, [8] = 0.2, [9] = 0.05,
               [10] = 0.1, [11] = 0.05, [12] = 4, [13] = 1.25, [14] = 2, [15] = 9, [16] = 1000, [17] = 150, [18] = 2,
               [19] = 1 },
}

HeroDataTool.monsterAttrs = {
  ["10001"] = { [1] = 400, [3] = 30, [4] = 10, [5] = 10, [12] = 2.5, [13] = 0.8, [14] = 2, [15] = 6, [16] = 400,
                [19] = 1 },
  ["10002"] = { [1] = 500, [2] = 50, [3] = 40, [4] = 15, [5] = 12, [6] = 0.9, [12] = 2.8, [13] = 0.8, [14] = 2.5,
                [15] = 7, [16] = 500, [17] = 50, [19] = 1 },
  ["12345"] = { [1] = 1200, [3] = 55, [4] = 25, [5] = 20, [12] = 2, [13] = 0.6, [14] = 2, [15] = 6, [16] = 1200,
                [19] = 1 },
  ["20001"] = { [1] = 5000, [3] = 120, [4] = 40, [5] = 40, [12] = 2, [13] = 0.5, [14] = 3, [15] = 8, [16] = 5000,
                [19] = 1 },
}

-- The units of the sample battle (ConfigUnitTables: heroes 1301-1305, monsters 10101, 10102, 20101).
for id, hp in pairs({ ["1301"] = 1200, ["1302"] = 900, ["1303"] = 700, ["1304"] = 650, ["1305"] = 600 }) do
  HeroDataTool.heroAttrs[id] = { [1] = hp, [2] = 200, [3] = 60, [4] = 20, [5] = 15, [6] = 0.9, [7] = 0.05,
                                 [8] = 0.1, [9] = 0, [10] = 0, [11] = 0, [12] = 3.5, [13] = 1, [14] = 2, [15] = 9,
                                 [16] = hp, [17] = 200, [18] = 2, [19] = 1 }
end
for id, hp in pairs({ ["10101"] = 300, ["10102"] = 600, ["20101"] = 4000 }) do
  HeroDataTool.monsterAttrs[id] = { [1] = hp, [3] = 30, [4] = 10, [5] = 10, [12] = 2.5, [13] = 0.8, [14] = 2,
                                    [15] = 6, [16] = hp, [19] = 1 }
end

local function Copy(t)
  if t == nil then return nil end
  local c = {}
  for k, v in pairs(t) do c[k] = v end
  return c
end

-- The attributes of a hero; the sample keeps one table per hero whoever plays it.
function HeroDataTool.GetHeroAttr(heroId, playerType, npcId)
  return Copy(HeroDataTool.heroAttrs[tostring(npcId)])
end

function HeroDataTool.GetMonsterAttr(npcId)
  return Copy(HeroDataTool.monsterAttrs[tostring(npcId)])
end
