-- Battle scenes and their rounds (monster packs) of the sample game.
ConfigTables = ConfigTables or {}

ConfigTables.SysBattleSceneVo = {
  -- Three rounds from row 3001.
  ["s1"] = {
    battle_round_id = { 3001, 3 }, scene_map_id = "battle_1", spawn_type = { 2, 1 }, victory_conditions = 4,
    times = 180, hero2_location = "", monster_spawn_time = 3, monster_spawn_interval = 10,
    monster_spawn_delay = 1, juqinghuoban_id = "", boss_spawn_type = 0,
  },
  -- Two rounds from row 4001, of which only the first has a row.
  ["s2"] = {
    battle_round_id = { 4001, 2 }, scene_map_id = "battle_2", spawn_type = { 1, 2 }, victory_conditions = 2,
    times = 120, hero2_location = "1,2", monster_spawn_time = 0, monster_spawn_interval = 0,
    monster_spawn_delay = 0, juqinghuoban_id = "1207", boss_spawn_type = 1,
  },
  -- No rounds.
  ["s3"] = { battle_round_id = {}, scene_map_id = "battle_3", spawn_type = { 0, 1 }, victory_conditions = 3 },
}

-- Each wave lists its monsters as { npc id, count }.
ConfigTables.SysBattleRoundVo = {
  ["3001"] = { hero_1 = "1,2,3", camera_pos = 1, monster_2 = { { { "10001", 3 } } } },
  ["3002"] = { hero_1 = "1,2,3", camera_pos = 1, monster_2 = { { { "10001", 2 }, { "12345", 1 } } } },
  ["3003"] = { hero_1 = "1,2,3", camera_pos = 2, monster_2 = { { { "20001", 1 } } } },
  ["4001"] = { hero_1 = "2", camera_pos = 1, monster_2 = { { { "12345", 2 } } } },
}

-- The sample battle on the map "battle_sample" (the scene of the bundle
-- scene_battle_sample.assetbundle): the player's five heroes on LM points 1-5,
-- the enemy's heroes on BL points 1-5, monster waves from BL points 6-9 and
-- the boss on BL point 10.
-- 9001: one round of three waves, the last a boss wave (PVE).
-- 9002: the same map against the enemy's five heroes (PVP).
-- 9003: two rounds, waves on a timer (PVE_TIMER, the first wave with the heroes).
ConfigTables.SysBattleSceneVo["9001"] = {
  battle_round_id = { 9101, 1 }, scene_map_id = "battle_sample", spawn_type = { 2, 1 }, victory_conditions = 4,
  times = 180, hero2_location = "", monster_spawn_time = 3, monster_spawn_interval = 10,
  monster_spawn_delay = 0.5, juqinghuoban_id = "", boss_spawn_type = "{3#0.5#sample_boss_half}",
}
ConfigTables.SysBattleSceneVo["9002"] = {
  battle_round_id = { 9101, 1 }, scene_map_id = "battle_sample", spawn_type = { 0, 1 }, victory_conditions = 2,
  times = 120, hero2_location = "1,2,3,4,5", monster_spawn_time = 0, monster_spawn_interval = 0,
  monster_spawn_delay = 0, juqinghuoban_id = "", boss_spawn_type = "",
}
ConfigTables.SysBattleSceneVo["9003"] = {
  battle_round_id = { 9201, 2 }, scene_map_id = "battle_sample", spawn_type = { 1, 2 }, victory_conditions = 3,
  times = 240, hero2_location = "", monster_spawn_time = 2, monster_spawn_interval = 6,
  monster_spawn_delay = 0.5, juqinghuoban_id = "1305", boss_spawn_type = "",
}

-- Rounds of the sample battle: "hero_1" the LM spawn points of the player's
-- heroes, "camera_pos" the camera point, "monster_2" the waves, each a list of
-- { npc id, kind (1 boss, 2 monster), BL spawn point }.
ConfigTables.SysBattleRoundVo["9101"] = {
  hero_1 = "1,2,3,4,5", camera_pos = 1,
  monster_2 = {
    { { "10101", 2, 6 }, { "10101", 2, 7 }, { "10101", 2, 8 } },
    { { "10101", 2, 6 }, { "10102", 2, 7 }, { "10101", 2, 8 }, { "10102", 2, 9 } },
    { { "20101", 1, 10 }, { "10101", 2, 6 }, { "10101", 2, 7 } },
  },
}
ConfigTables.SysBattleRoundVo["9201"] = {
  hero_1 = "1,2,3,4,5", camera_pos = 1,
  monster_2 = { { { "10101", 2, 6 }, { "10101", 2, 7 } }, { { "10102", 2, 8 }, { "10102", 2, 9 } } },
}
ConfigTables.SysBattleRoundVo["9202"] = {
  hero_1 = "1,2,3,4,5", camera_pos = 2,
  monster_2 = { { { "10101", 2, 6 }, { "10102", 2, 7 }, { "10101", 2, 8 } }, { { "20101", 1, 10 } } },
}

-- Battles by type ("battle_type", a BattleType value) and their levels (scene ids).
ConfigTables.SysBattleConfigVo = {
  ["90001"] = { battle_id = "90001", battle_type = 1, scene_id = { 9001, 9003 } },
  ["90002"] = { battle_id = "90002", battle_type = 4, scene_id = { 9002 } },
}

-- Robot opponents by role id: their heroes in team order.
ConfigTables.SysRobotVo = {
  ["7001"] = { robot_id = "1305, 1304, 1303, 1302, 1301" },
}

-- 9441: three rounds in one scene group (PVE), one wave of one creep each.
ConfigTables.SysBattleSceneVo["9441"] = {
  battle_round_id = { 94401, 3 }, scene_map_id = "battle_sample", spawn_type = { 2, 1 }, victory_conditions = 4,
  times = 600, hero2_location = "", monster_spawn_time = 3, monster_spawn_interval = 10,
  monster_spawn_delay = 0, juqinghuoban_id = "", boss_spawn_type = "",
}
ConfigTables.SysBattleRoundVo["94401"] = { hero_1 = "1,2,3,4,5", camera_pos = 1, monster_2 = { { { "10101", 2, 6 } } } }
ConfigTables.SysBattleRoundVo["94402"] = { hero_1 = "1,2,3,4,5", camera_pos = 1, monster_2 = { { { "10102", 2, 7 } } } }
ConfigTables.SysBattleRoundVo["94403"] = { hero_1 = "1,2,3,4,5", camera_pos = 1, monster_2 = { { { "10101", 2, 8 } } } }
-- 9442: a boss with two wound events: a dialog below half its hit points and
-- its skill 1003 forced below 30%.
ConfigTables.SysBattleSceneVo["9442"] = {
  battle_round_id = { 94411, 1 }, scene_map_id = "battle_sample", spawn_type = { 2, 1 }, victory_conditions = 4,
  times = 600, hero2_location = "", monster_spawn_time = 3, monster_spawn_interval = 10,
  monster_spawn_delay = 0, juqinghuoban_id = "", boss_spawn_type = "{3#0.5#d1},{2#0.3#1003}",
}
ConfigTables.SysBattleRoundVo["94411"] = { hero_1 = "1,2,3,4,5", camera_pos = 1, monster_2 = { { { "20101", 1, 10 } } } }
-- 65001: a tutorial battle (start it with isGuide): the player's heroes
-- against one wave of two creeps, which the tutorial's own steps end.
ConfigTables.SysBattleSceneVo["65001"] = {
  battle_round_id = { 65101, 1 }, scene_map_id = "battle_sample", spawn_type = { 2, 1 }, victory_conditions = 4,
  times = 600, hero2_location = "", monster_spawn_time = 1, monster_spawn_interval = 10,
  monster_spawn_delay = 0, juqinghuoban_id = "", boss_spawn_type = "",
}
ConfigTables.SysBattleRoundVo["65101"] = { hero_1 = "1,2,3,4,5", camera_pos = 1, monster_2 = { { { "10101", 2, 6 }, { "10101", 2, 7 } } } }

-- 66001: the lobby's sample battle (PVE) in "battle_lobby" (the sample's battle
-- scene with its battle camera): three waves of ten monsters from BL points
-- 6-9, the last a boss wave with the boss on BL point 10.
ConfigTables.SysBattleSceneVo["66001"] = {
  battle_round_id = { 66101, 1 }, scene_map_id = "battle_lobby", spawn_type = { 2, 1 }, victory_conditions = 4,
  times = 180, hero2_location = "", monster_spawn_time = 3, monster_spawn_interval = 10,
  monster_spawn_delay = 0.2, juqinghuoban_id = "", boss_spawn_type = "{3#0.5#sample_boss_half}",
}
do
  local function wave(first, creeps, elites)
    local w = first and { first } or {}
    for i = 1, creeps do w[#w + 1] = { "10101", 2, 6 + (#w % 4) } end
    for i = 1, elites do w[#w + 1] = { "10102", 2, 6 + (#w % 4) } end
    return w
  end
  ConfigTables.SysBattleRoundVo["66101"] = {
    hero_1 = "1,2,3,4,5", camera_pos = 1,
    monster_2 = { wave(nil, 8, 2), wave(nil, 6, 4), wave({ "20101", 1, 10 }, 6, 3) },
  }
end
