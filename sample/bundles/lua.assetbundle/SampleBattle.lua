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

-- The lobby's battle: after the login the lobby starts it on auto-battle (both
-- sides on their AI), stands in for the battle screen's black pages and its
-- fight button, and prints the result once the battle hands it over:
--   [lua] SampleBattle: started scene 66001 (battle_lobby), 5 heroes
--   [lua] SampleBattle: result winner=LM stars=3 duration=121.1s
--   [lua] SampleBattle: deaths LM=0 BL=30
--   [lua] SampleBattle: top damage 1301 (hero 1301) 3923 in 59 hits
-- and leaves the battle.
SampleBattle.lobbyOptions = { sceneId = "66001" }
-- The game time (seconds) before which the lobby's battle does not start. The
-- battle's timers run on the game clock from its start, so a battle that
-- starts at the same game time with the same seed plays the same, however
-- long the login before it took.
SampleBattle.startAt = 8
SampleBattle.run = nil

local BATTLE_GAME_START_UI = 30017
local BATTLE_CONTROL_GAME_PREPARE = 30060
local BATTLE_CONTROL_GAME_PLAY = 30067
local BATTLE_CONTROL_GAME_EXIT = 30064
local UI_BLACK_PAGE_END = 32183
local ENTITY_DEATH = 31010

local function Battle() return OmbrelScript.CBattleMessageManager end

function SampleBattle.OnStartUI()
  -- The sample has no black pages: both end at once.
  OmbrelScript.CUIMessageManager.SendMsg(UI_BLACK_PAGE_END, nil)
  OmbrelScript.CUIMessageManager.SendMsg(UI_BLACK_PAGE_END, nil)
end

-- The battle screen's clock: the seconds of play, which the battle's time
-- limit is measured against.
function SampleBattle.Tick()
  local run = SampleBattle.run
  run.clock = run.clock + 1
  OmbrelClient.Framework.ServerTime.SetCombatTime(run.clock)
end

function SampleBattle.OnPrepare()
  local run = SampleBattle.run
  run.playTime = OrvaneEngine.Time.time
  run.clock = 0
  OmbrelClient.Framework.ServerTime.SetCombatTime(0)
  run.clockTimer = OmbrelScript.LuaTimerManager.CreateTimerEventByLuaFunction(SampleBattle.Tick, 1, true, false)
  Battle().SendMsg(BATTLE_CONTROL_GAME_PLAY, nil)
end

function SampleBattle.OnDeath(msg)
  local run = SampleBattle.run
  local unit = run and OmbrelScript.CMapManager.GetUnit(msg.UnitID)
  if unit == nil then return end
  local side = unit.teamType == 0 and "LM" or "BL"
  run.deaths[side] = run.deaths[side] + 1
end

local function Listen(on)
  local f = on and Battle().AddListener or Battle().RemoveListener
  f(BATTLE_GAME_START_UI, SampleBattle.OnStartUI)
  f(BATTLE_CONTROL_GAME_PREPARE, SampleBattle.OnPrepare)
  local e = on and OmbrelScript.CEntityMessageManager.AddListener or OmbrelScript.CEntityMessageManager.RemoveListener
  e(ENTITY_DEATH, SampleBattle.OnDeath)
end

-- Starts the lobby's battle: the start table to the battle facade, the
-- battle scene loaded (at the end of this frame), the game started once its
-- objects are there. False when the battle refuses the start table or the scene cannot be loaded.
function SampleBattle.Run(options)
  options = options or SampleBattle.lobbyOptions
  local t = SampleBattle.StartTable(options)
  if not OmbrelScript.CBattleManager.StartBattle(t) then
    print("[lua] SampleBattle: the battle refused the start table of scene " .. tostring(t.info.sceneId))
    return false
  end
  local scene = ConfigTables.SysBattleSceneVo[t.info.sceneId]
  local map = scene and scene.scene_map_id or OmbrelSceneManager.sceneName
  SampleBattle.run = { sceneId = t.info.sceneId, deaths = { LM = 0, BL = 0 }, ended = false, lines = {} }
  OmbrelClient.Resource.ResourceManager.LoadScene(map)
  if not OrvaneEngine.SceneManagement.SceneManager.LoadScene(map) then
    print("[lua] SampleBattle: the battle scene " .. tostring(map) .. " cannot be loaded")
    return false
  end
  Listen(true)
  -- Each frame until the scene's objects are there and the game time has
  -- reached SampleBattle.startAt, then the game starts.
  local run = SampleBattle.run
  run.startTimer = OmbrelScript.LuaTimerManager.CreateTimerEventByLuaFunction(function()
    if run.startTimer == nil or OrvaneEngine.GameObject.Find("MapPoints") == nil then return end
    if OrvaneEngine.Time.time < SampleBattle.startAt then return end
    OmbrelScript.LuaTimerManager.RemoveTimerEvent(run.startTimer)
    run.startTimer = nil
    OmbrelScript.CGameManager.SetGameAuto(true)
    OmbrelScript.CGameManager.StartGame()
    print("[lua] SampleBattle: started scene " .. t.info.sceneId .. " (" .. map .. "), " .. #t.selfHeros .. " heroes")
  end, 0, true, false)
  return true
end

-- The damage statistics' top line: the dealer of the most damage, by its
-- hero id and npc id (the monsters of one npc id, hero id 0, count together).
local function TopDamage()
  local cjson = require "cjson.safe"
  local records = cjson.decode(OmbrelScript.CGameManager.GetDamage() or "[]") or {}
  local by = {}
  for _, r in ipairs(records) do
    local v = tonumber(r.value) or 0
    if v < 0 and r.c_nid ~= nil and r.c_nid ~= cjson.null then
      local key = tostring(r.c_uid) .. ":" .. tostring(r.c_nid)
      local s = by[key] or { key = key, uid = tonumber(r.c_uid) or 0, nid = tostring(r.c_nid), damage = 0, hits = 0 }
      s.damage = s.damage - v
      s.hits = s.hits + 1
      by[key] = s
    end
  end
  local top = nil
  for _, s in pairs(by) do
    if top == nil or s.damage > top.damage or (s.damage == top.damage and s.key < top.key) then top = s end
  end
  return top
end

-- Called by BattleManager.EndBattle with the level's result.
function SampleBattle.OnResult(isPass, text)
  local run = SampleBattle.run
  if run == nil or run.ended then return end
  run.ended = true
  Listen(false)
  if run.clockTimer then OmbrelScript.LuaTimerManager.RemoveTimerEvent(run.clockTimer) end
  local function print(line)
    _G.print(line)
    run.lines[#run.lines + 1] = line
  end
  local duration = OrvaneEngine.Time.time - (run.playTime or OrvaneEngine.Time.time)
  print(string.format("[lua] SampleBattle: result winner=%s stars=%s duration=%.1fs", isPass and "LM" or "BL",
                      (text ~= nil and text ~= "") and tostring(text) or "0", duration))
  print(string.format("[lua] SampleBattle: deaths LM=%d BL=%d", run.deaths.LM, run.deaths.BL))
  local top = TopDamage()
  if top then
    print(string.format("[lua] SampleBattle: top damage %s (hero %d) %.0f in %d hits", top.nid, top.uid,
                        top.damage, top.hits))
  else
    print("[lua] SampleBattle: top damage none")
  end
  Battle().SendMsg(BATTLE_CONTROL_GAME_EXIT, nil)
end
