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
