-- The start table of the sample battle, as the game's scripts hand it to the
-- battle facade (BattleManager.InitBattleInfo) before they load the battle
-- scene "battle_sample". SampleBattle.StartTable(options) builds a new one:
--   options.sceneId  the "SysBattleSceneVo" row (default "9001": three waves, a boss wave;
--                    "9002" against the enemy's heroes; "9003" two rounds on a timer)
--   options.pvp      the battle is against another player's team (default: scene 9002)
--   options.extra    false leaves "extra" out; a table replaces it
--   options.enemy    false leaves "enemyHeros" out
--   options.guide    true makes it a tutorial battle (info.isGuide; the tutorial scene is "65001")
-- Everything else of the table is in SampleBattle.selfHeros / enemyHeros / info below,
-- which the scripts (and tests) may change before they build a table.
SampleBattle = {}

SampleBattle.battleConfigId = 90001

-- The player's five heroes: the first is the player's own entry (teamindex 1).
SampleBattle.selfHeros = {
  { id = 1301, configid = "1301", teamindex = 1, exp = 1800, jinjielevel = 1, juexinglevel = 0, sbrefinlevel = 0 },
  { id = 1302, configid = "1302", teamindex = 2, exp = 2000, jinjielevel = 1, juexinglevel = 0, sbrefinlevel = 0 },
  { id = 1303, configid = "1303", teamindex = 3, exp = 3000, jinjielevel = 2, juexinglevel = 1, sbrefinlevel = 0 },
  { id = 1304, configid = "1304", teamindex = 4, exp = 0, jinjielevel = 0, juexinglevel = 0, sbrefinlevel = 0 },
  { id = 1305, configid = "1305", teamindex = 5, exp = 500, jinjielevel = 0, juexinglevel = 0, sbrefinlevel = 1 },
}

-- The enemy's five heroes, in their own team order.
SampleBattle.enemyHeros = {
  { id = 2301, configid = "1305", teamindex = 1, exp = 1800, jinjielevel = 1, juexinglevel = 0, sbrefinlevel = 0 },
  { id = 2302, configid = "1304", teamindex = 2, exp = 1800, jinjielevel = 1, juexinglevel = 0, sbrefinlevel = 0 },
  { id = 2303, configid = "1303", teamindex = 3, exp = 1800, jinjielevel = 1, juexinglevel = 0, sbrefinlevel = 0 },
  { id = 2304, configid = "1302", teamindex = 4, exp = 1800, jinjielevel = 1, juexinglevel = 0, sbrefinlevel = 0 },
  { id = 2305, configid = "1301", teamindex = 5, exp = 1800, jinjielevel = 1, juexinglevel = 0, sbrefinlevel = 0 },
}

-- What the battle carries over from an earlier battle or round.
SampleBattle.extra = {
  heroHps = { [1301] = 1000 },
  heroSkills = { [1302] = "1004" },
  heroHpPercents = { 1, 1, 1 },
  jobRest = { value = 0.1, job = { ["1"] = { "2" }, ["3"] = { "4", "5" } } },
}

local function Copy(t)
  if type(t) ~= "table" then return t end
  local c = {}
  for k, v in pairs(t) do c[k] = Copy(v) end
  return c
end

function SampleBattle.StartTable(options)
  options = options or {}
  local pvp = options.pvp == true
  local sceneId = options.sceneId or (pvp and "9002" or "9001")
  local scene = ConfigTables.SysBattleSceneVo[sceneId]
  local rounds = scene and scene.battle_round_id[2] or 1
  local info = {
    sceneId = sceneId, roundIndex = 0, roundCount = rounds,
    isPVP = pvp, isOnlyAuto = false, isBoss = not pvp, isGuide = options.guide == true,
    isMultiRound = rounds > 1, isShowRound = rounds > 1, isRecoverRoundEnd = rounds > 1,
    isForcePassWithBossHp = false, isForcePassWithHpPercent = false, isOneByOne = false,
    isShowHudBar = true,
    tblBattleSpecialParam = { attackSpeed = 1, attackRange = 1, skillCDAffect = 1 },
  }
  local t = { info = info, battleconfigId = SampleBattle.battleConfigId, selfHeros = Copy(SampleBattle.selfHeros) }
  if options.extra ~= false then t.extra = Copy(options.extra or SampleBattle.extra) end
  if options.enemy ~= false then t.enemyHeros = Copy(SampleBattle.enemyHeros) end
  return t
end
