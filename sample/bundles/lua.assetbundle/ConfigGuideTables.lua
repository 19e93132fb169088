-- Tutorial guide steps and guide groups of the sample game.
ConfigTables = ConfigTables or {}

ConfigTables.SysGuideListVo = {
  -- Press the first skill button of the battle view.
  ["g1001"] = {
    guide_att = 1, guide_ct = '"3"', guide_key = 1, guide_add = "BattleView/Skills/Skill1", guide_force = "0|1",
    offset = "0,40,0", guide_sub = "g1002,g1003", tips_type = 1, tips_offset = "-120,20.5,0", dep_guide_id = "2",
  },
  -- Click the training dummy in the scene.
  ["g1002"] = {
    guide_att = 7, guide_ct = "", guide_key = 0, guide_add = "Scene/Dummy", guide_force = "1", tips_type = 2,
    dep_guide_id = "g101",
  },
  -- Show a picture: path, width and height.
  ["g1003"] = { guide_att = 16, guide_ct = "Guide/arrow|256|128", guide_add = "", guide_force = "0" },
  -- Play an effect for 1.5 seconds.
  ["g1004"] = { guide_att = 18, guide_ct = "fx_guide|1.5" },
  -- Press the ground at a position, with a countdown at another.
  ["g1005"] = { guide_att = 17, guide_ct = "2|1,0,3|0,2,0" },
  -- Switch the battle to automatic: the three switches.
  ["g1006"] = { guide_att = 15, guide_ct = "1|0|1" },
  -- Press the skill button of skill 1002.
  ["g1007"] = { guide_att = 3, guide_ct = "1002", guide_add = "BattleView/Skills/Skill2" },
}

ConfigTables.SysGuideMasterVo = {
  ["g101"] = { guide_group1 = "g1001,g1002", guide_group2 = "g1003", guide_open = "1", next_guid = "g102", dep_guide_id = "" },
  ["g102"] = { guide_group1 = "g1004", guide_open = "3|10001", next_guid = "g103", dep_guide_id = "g101" },
  ["g103"] = { guide_group1 = "g1005,g1006", guide_open = "6|battle_1", dep_guide_id = "g102" },
  ["g104"] = { guide_group1 = "g1007", guide_open = "4|7", dep_guide_id = "g101" },
}
