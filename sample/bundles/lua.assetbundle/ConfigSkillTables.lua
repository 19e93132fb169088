-- Skill, buff, high-effect, perform, damage and formula rows of the sample game.
ConfigTables = ConfigTables or {}

ConfigTables.SysSkillMainVo = {
  -- The basic attack.
  ["1001"] = {
    skill_name = "Slash", skill_type = 1, skill_trigger = 1, skill_logic_type = 1, target_type = "2|8",
    effective_range = "2|3", hit_trigger_type = 1, max_num = 1, distance = 3, hit_time = "0.3",
    skill_phase = "0.2,0.3,0.1", start_action_ids = "p1001", hit_action_ids = "p1002", damage_id = "1",
    cd = "0.8", skill_icon1 = "icon_1001", interrupt = 1,
  },
  -- A channelled area skill with every kind of field.
  ["1002"] = {
    skill_name = "Storm", need_target = 1, skill_limit = "lv>3", skill_mutex = "1003,1|80,4|1",
    guide_time = "1|2.5|0.5|0", cost = "4", target_type = "2|2|1", effective_range = "1|4|2,2|6",
    ready_action_ids = "p1003", start_action_ids = "p1001,1|p1004,2|p1005,5|p1006",
    hit_action_ids = "p1002,2|p1007,3|p1008", end_action_ids = "p1009", skill_condition = "2|0|0.4",
    init_higheff_ids = "3001", start_higheff_ids = "3002,3003", hit_higheff_ids = "3004",
    hit_trigger_type = 2, skill_type = 2, max_num = 3, skill_logic_type = 2, distance = 6.5, skill_index = 1,
    skill_icon1 = "icon_1002", skill_trigger = 1, interrupt = 2, skill_interval = 0.5,
    start_buff_ids = "2001", hit_buff_ids = "2002,2003", skill_phase = "0.3,2.5,0.2,9",
    hit_time = "0.2, 0.4", damage_id = "2,5", cd = "f1001_0.5", skill_levelmax = 5,
  },
  -- A passive skill.
  ["1003"] = {
    skill_name = "Thick Skin", skill_type = 2, skill_trigger = 3, target_type = "1", effective_range = "4",
    start_buff_ids = "2004", skill_levelmax = 0,
  },
  -- A skill with advancement variants (SysSkillLevelupVo).
  ["1004"] = {
    skill_name = "Bolt", skill_type = 2, skill_trigger = 2, target_type = "2|2", effective_range = "4|8",
    damage_id = "2", cd = "6", skill_levelmax = 3,
  },
  ["1004_1"] = {
    skill_name = "Bolt II", skill_type = 2, skill_trigger = 2, target_type = "2|2", effective_range = "4|9",
    damage_id = "2,3", cd = "5",
  },
  ["1004_3"] = {
    skill_name = "Bolt III", skill_type = 2, skill_trigger = 2, target_type = "2|2", effective_range = "4|10",
    damage_id = "2,3,5", cd = "4",
  },
  ["1005"] = {
    skill_name = "Volley", skill_type = 2, skill_trigger = 4, target_type = "2|2", effective_range = "3|7|60",
    hit_time = "-1", damage_id = "2", cd = "f1002", start_higheff_ids = "3005",
  },
  -- Damage timing and volume rows (13xx): a basic attack hitting twice, three
  -- hits two of which land at once, a 3 s channel hitting every second, a
  -- circle volume in each damage mode (single, on every entry, at a hit
  -- time), a channel without an interval, and a skill that kills through its
  -- normal perform's volume.
  ["1301"] = {
    skill_name = "Double Slash", skill_type = 1, skill_trigger = 1, target_type = "2|1", hit_trigger_type = 1,
    hit_time = "0.5,0.5", damage_id = "1", max_num = 1,
  },
  ["1302"] = {
    skill_name = "Triple Tap", skill_type = 2, skill_trigger = 1, target_type = "2|1", hit_trigger_type = 1,
    hit_time = "0,0,1", damage_id = "2",
  },
  ["1303"] = {
    skill_name = "Drain", skill_type = 2, skill_trigger = 1, target_type = "2|1", hit_trigger_type = 1,
    guide_time = "1|3|1", damage_id = "2",
  },
  ["1304"] = {
    skill_name = "Spark", skill_type = 2, skill_trigger = 1, target_type = "2|1", hit_trigger_type = 2,
    effective_range = "2|3", hit_time = "-2", max_num = 3, damage_id = "2",
  },
  ["1305"] = {
    skill_name = "Thorns", skill_type = 2, skill_trigger = 1, target_type = "2|1", hit_trigger_type = 2,
    effective_range = "2|3", hit_time = "-4", max_num = 2, damage_id = "2",
  },
  ["1306"] = {
    skill_name = "Quake", skill_type = 2, skill_trigger = 1, target_type = "2|1", hit_trigger_type = 2,
    effective_range = "2|3", hit_time = "0.2", max_num = 2, damage_id = "2",
  },
  ["1307"] = {
    skill_name = "Stutter", skill_type = 2, skill_trigger = 1, target_type = "2|1", hit_trigger_type = 1,
    guide_time = "1|3|0", damage_id = "2",
  },
  ["1308"] = {
    skill_name = "Shockwave", skill_type = 2, skill_trigger = 1, skill_logic_type = 2, target_type = "2|1",
    effective_range = "2|4", hit_trigger_type = 2, hit_time = "0.3", max_num = 5, distance = 4, skill_index = 1,
    skill_phase = "0.1,0.6,0.1", start_action_ids = "p1301", damage_id = "1301", cd = "1", interrupt = 1,
  },
  -- Missile-family skills (18xx): each aims at enemy monsters and kills
  -- with damage row 1301 through its perform: a missile whose single-target
  -- volume hits on contact, a dragon missile threading up to three targets,
  -- an absorb missile, a parabola, a split arrow over up to five targets,
  -- and a charge through the units ahead (point 6 ahead of the caster).
  ["1801"] = {
    skill_name = "Arrow", skill_type = 2, skill_trigger = 1, skill_logic_type = 2, target_type = "2|3",
    effective_range = "2|8", hit_trigger_type = 2, hit_time = "0.2", max_num = 1, distance = 8, skill_index = 1,
    skill_phase = "0.1,0.6,0.1", start_action_ids = "p1801", damage_id = "1301", cd = "1", interrupt = 1,
  },
  ["1802"] = {
    skill_name = "Dragon", skill_type = 2, skill_trigger = 1, skill_logic_type = 2, target_type = "2|3",
    effective_range = "2|8", hit_trigger_type = 2, hit_time = "-4", max_num = 3, distance = 8, skill_index = 1,
    skill_phase = "0.1,0.6,0.1", start_action_ids = "p1811", hit_action_ids = "p1812,p1813", damage_id = "1301",
    cd = "1", interrupt = 1,
  },
  ["1803"] = {
    skill_name = "Drain Soul", skill_type = 2, skill_trigger = 1, skill_logic_type = 2, target_type = "2|3",
    effective_range = "2|8", hit_trigger_type = 1, hit_time = "0.2", max_num = 1, distance = 8, skill_index = 1,
    skill_phase = "0.1,0.6,0.1", start_action_ids = "p1821", damage_id = "1301", cd = "1", interrupt = 1,
  },
  ["1804"] = {
    skill_name = "Lob", skill_type = 2, skill_trigger = 1, skill_logic_type = 2, target_type = "2|3",
    effective_range = "2|8", hit_trigger_type = 2, hit_time = "0.2", max_num = 1, distance = 8, skill_index = 1,
    skill_phase = "0.1,0.6,0.1", start_action_ids = "p1831", damage_id = "1301", cd = "1", interrupt = 1,
  },
  ["1805"] = {
    skill_name = "Split Arrow", skill_type = 2, skill_trigger = 1, skill_logic_type = 2, target_type = "2|3",
    effective_range = "2|8", hit_trigger_type = 2, hit_time = "0.2", max_num = 5, distance = 8, skill_index = 1,
    skill_phase = "0.1,0.6,0.1", start_action_ids = "p1841", damage_id = "1301", cd = "1", interrupt = 1,
  },
  ["1806"] = {
    skill_name = "Charge", skill_type = 2, skill_trigger = 2, skill_logic_type = 2, target_type = "2|3",
    effective_range = "2|6", hit_trigger_type = 2, hit_time = "-4", max_num = 5, distance = 12, skill_index = 1,
    skill_phase = "0.1,0.6,0.1", start_action_ids = "p1851", damage_id = "1301", cd = "1", interrupt = 1,
  },
  -- Bomb, projectile, link, splash and hit performs (19xx): a skill hitting its
  -- target list once 0.2 s after its damage action starts (with a hit effect),
  -- one whose volume damages every unit on each entry, one whose volume ends
  -- at its first report, a basic attack, and skills cast whole that kill
  -- through a bomb, a missile bomb, a bullet, a dart, a link and a hit perform.
  ["1901"] = {
    skill_name = "Blast", skill_type = 2, skill_trigger = 1, target_type = "2|1", hit_trigger_type = 1,
    hit_time = "0.2", damage_id = "1301", hit_action_ids = "p1918",
  },
  ["1902"] = {
    skill_name = "Sweep", skill_type = 2, skill_trigger = 1, target_type = "2|1", hit_trigger_type = 2,
    effective_range = "2|3", hit_time = "-4", max_num = 5, damage_id = "1301",
  },
  ["1903"] = {
    skill_name = "Prick", skill_type = 2, skill_trigger = 1, target_type = "2|1", hit_trigger_type = 2,
    effective_range = "2|3", hit_time = "-2", max_num = 5, damage_id = "1301",
  },
  ["1904"] = {
    skill_name = "Jab", skill_type = 1, skill_trigger = 1, target_type = "2|1", hit_trigger_type = 1,
    hit_time = "0.2", damage_id = "1",
  },
  ["1911"] = {
    skill_name = "Sticky Bomb", skill_type = 2, skill_trigger = 1, skill_logic_type = 2, target_type = "2|1",
    effective_range = "2|4", hit_trigger_type = 1, hit_time = "0.3", max_num = 5, distance = 4, skill_index = 1,
    skill_phase = "0.1,2,0.1", start_action_ids = "p1901", damage_id = "1301", cd = "1", interrupt = 1,
  },
  ["1912"] = {
    skill_name = "Mortar", skill_type = 2, skill_trigger = 1, skill_logic_type = 2, target_type = "2|1",
    effective_range = "2|4", hit_trigger_type = 2, hit_time = "-2", max_num = 5, distance = 4, skill_index = 1,
    skill_phase = "0.1,2,0.1", start_action_ids = "p1903", damage_id = "1301", cd = "1", interrupt = 1,
  },
  ["1913"] = {
    skill_name = "Shot", skill_type = 2, skill_trigger = 1, skill_logic_type = 2, target_type = "2|1",
    effective_range = "2|4", hit_trigger_type = 2, hit_time = "-2", max_num = 5, distance = 4, skill_index = 1,
    skill_phase = "0.1,2,0.1", start_action_ids = "p1905", damage_id = "1301", cd = "1", interrupt = 1,
  },
  ["1914"] = {
    skill_name = "Boomerang", skill_type = 2, skill_trigger = 1, skill_logic_type = 2, target_type = "2|1",
    effective_range = "2|4", hit_trigger_type = 2, hit_time = "-4", max_num = 5, distance = 4, skill_index = 1,
    skill_phase = "0.1,2,0.1", start_action_ids = "p1907", damage_id = "1301", cd = "1", interrupt = 1,
  },
  ["1915"] = {
    skill_name = "Tether", skill_type = 2, skill_trigger = 1, skill_logic_type = 2, target_type = "2|1",
    effective_range = "2|4", hit_trigger_type = 1, hit_time = "0.3", max_num = 5, distance = 4, skill_index = 1,
    skill_phase = "0.1,2,0.1", start_action_ids = "p1908", damage_id = "1301", cd = "1", interrupt = 1,
  },
  ["1916"] = {
    skill_name = "Brand", skill_type = 2, skill_trigger = 1, skill_logic_type = 2, target_type = "2|1",
    effective_range = "2|4", hit_trigger_type = 2, hit_time = "0.3", max_num = 5, distance = 4, skill_index = 1,
    skill_phase = "0.1,2,0.1", start_action_ids = "p1303", hit_action_ids = "p1913", damage_id = "1301", cd = "1",
    interrupt = 1,
  },
}

-- The AI tests' initiative skills (42xx): a quake with a warning ahead of the
-- caster (type 2), one warned at the target (type 1), and three plain strikes.
do
  local function AISkill(name, extra)
    local row = {
      skill_name = name, skill_type = 2, skill_trigger = 1, skill_logic_type = 2, target_type = "2|1",
      effective_range = "2|4", hit_trigger_type = 2, hit_time = "0.3", max_num = 5, distance = 4,
      skill_phase = "0.1,0.6,0.1", start_action_ids = "p1301", damage_id = "1301", cd = "1", interrupt = 1,
    }
    for k, v in pairs(extra) do row[k] = v end
    return row
  end
  ConfigTables.SysSkillMainVo["4201"] = AISkill("Warned Quake", { skill_index = 1, warning_type = 2, warning_res = "fx_bomb" })
  ConfigTables.SysSkillMainVo["4202"] = AISkill("Warned Strike", { skill_index = 2, warning_type = 1, warning_res = "[]" })
  ConfigTables.SysSkillMainVo["4203"] = AISkill("First Strike", { skill_index = 1, cd = "5" })
  ConfigTables.SysSkillMainVo["4204"] = AISkill("Second Strike", { skill_index = 2, cd = "5" })
  ConfigTables.SysSkillMainVo["4205"] = AISkill("Third Strike", { skill_index = 3 })
end

-- The senses tests' skill (41xx): heals the side's weakest unit at or below 90 % of its hit points.
ConfigTables.SysSkillMainVo["4101"] = {
  skill_name = "Mend Weakest", skill_type = 2, skill_trigger = 1, skill_logic_type = 2, target_type = "1|1",
  effective_range = "2|6", max_num = 1, distance = 6, skill_phase = "0.1,0.3,0.1", cd = "1",
  skill_condition = "3|0|0.9",
}

-- The lobby battle's heroes' basic attack (66xxx): the basic attack 1001 on
-- enemies of every tag, so that it also strikes the boss of the boss wave
-- (tag "Boss", which the hero-and-monster tag of 1001 leaves out).
ConfigTables.SysSkillMainVo["66001"] = {
  skill_name = "Sample Slash", skill_type = 1, skill_trigger = 1, skill_logic_type = 1, target_type = "2|1",
  effective_range = "2|3", hit_trigger_type = 1, max_num = 1, distance = 3, hit_time = "0.3",
  skill_phase = "0.2,0.3,0.1", start_action_ids = "p1001", hit_action_ids = "p1002", damage_id = "1",
  cd = "0.8", skill_icon1 = "icon_1001", interrupt = 1,
}

ConfigTables.SysSkillLevelupVo = {
  -- Advancement (pool) or skill level (SkillUtility) of each item, then the row to use.
  ["1004"] = { skill_level = "1|1004_1,3|1004_3" },
}

ConfigTables.SysSkillUnitVo = {
  ["5001"] = { destroy_flag = 1 },
  ["5002"] = { destroy_flag = 0 },
}

ConfigTables.SysSkillBuffVo = {
  ["2001"] = {
    buff_name = "Haste", buff_type = 1, buff_time = "f1003_1", probability = "100", effective_time = 0,
    clear_flag = 1, revert = 1, isReaptPerform = 0, attach_buff = "", max_layers = 1, show_icon = "1",
    buff_icon = "buff_haste", buff_mutex_id = "2002", perform_id = "p1010", damage_id = "4",
    attach_higheff = "", conditions = { 1, 3 }, buff_state = 0,
  },
  ["2002"] = {
    buff_name = "Burn", buff_type = 2, buff_time = "4", probability = "f1001", effective_time = 1,
    clear_flag = 0, revert = 0, isReaptPerform = 1, attach_buff = "2003", max_layers = 3, show_icon = "1",
    buff_icon = "buff_burn", buff_mutex_id = "[]", perform_id = "p1011,p1012", damage_id = "3",
    attach_higheff = "3001", conditions = {}, buff_state = 12,
  },
  ["2003"] = {
    buff_name = "Slow", buff_type = 2, buff_time = "2", probability = "50", effective_time = 0,
    max_layers = 0, damage_id = "5", conditions = { 2 },
  },
  ["2004"] = {
    buff_name = "Armour", buff_type = 1, buff_time = "0", probability = "100", damage_id = "6",
    conditions = {},
  },
}

ConfigTables.SysSkillHigheffVo = {
  -- Stun.
  ["3001"] = {
    higheff_id = "3001", higheff_type = "3|stun_1", perform_id = "p1013", probability = "f1001",
    higheff_trigger = 1, target_type = "2|2", effective_range = "3|2.7|4", cd_time = "5,0.5",
    attach_higheff = "3002", attach_buff = "2003", attach_self_higheff = "3004", isAutoDestroy = 1,
    damage_id = "2", gain_type = 2, conditions = { 1 },
  },
  -- Knock-up with one value.
  ["3002"] = {
    higheff_id = "3002", higheff_type = "1|1.5", probability = "100", higheff_trigger = 2,
    target_type = "2", effective_range = "4", cd_time = "2", gain_type = 2, conditions = {},
  },
  -- A summon with only its unit id.
  ["3003"] = {
    higheff_id = "3003", higheff_type = "15|10001", probability = "100", higheff_trigger = 4,
    gain_type = 1, conditions = {},
  },
  -- An aura with three of its six values.
  ["3004"] = {
    higheff_id = "3004", higheff_type = "9|1|2|3", probability = "100", higheff_trigger = 7,
    effective_range = "6", gain_type = 1, conditions = {},
  },
  -- A magic shield with two numbers.
  ["3005"] = {
    higheff_id = "3005", higheff_type = "16|200|0.5", probability = "100", higheff_trigger = 1,
    gain_type = 1, conditions = {},
  },
  -- A displacement missing two of its values.
  ["3006"] = {
    higheff_id = "hx3006", higheff_type = "2|4", probability = "100", gain_type = 2, conditions = {},
  },
  -- A perform replacement missing its third value.
  ["3007"] = {
    higheff_id = "hx3007", higheff_type = "35|1|2", probability = "100", gain_type = 1, conditions = {},
  },
  -- High effects of the manager's tests: the holder alone is the target, and
  -- each start costs it 10 hit points (damage 108).
  -- Started at every add.
  ["3501"] = {
    higheff_id = "3501", higheff_type = "0", probability = "100", higheff_trigger = 1, target_type = "1", effective_range = "1|1",
    damage_id = "108", gain_type = 1, conditions = {},
  },
  -- A cooldown of 5 seconds, kept under a "higheff_id" that is not the key.
  ["3502"] = {
    higheff_id = "hx3502", higheff_type = "0", probability = "100", higheff_trigger = 1, target_type = "1", effective_range = "1|1",
    damage_id = "108", cd_time = "5", gain_type = 1, conditions = {},
  },
  -- A chance of 50 per cent.
  ["3503"] = {
    higheff_id = "3503", higheff_type = "0", probability = "50", higheff_trigger = 1, target_type = "1", effective_range = "1|1",
    damage_id = "108", gain_type = 1, conditions = {},
  },
  -- No cooldown, a delay of 1 second.
  ["3504"] = {
    higheff_id = "3504", higheff_type = "0", probability = "100", higheff_trigger = 1, target_type = "1", effective_range = "1|1",
    damage_id = "108", cd_time = "0,1", gain_type = 1, conditions = {},
  },
  -- Once for the holder's life, at 50 per cent.
  ["3505"] = {
    higheff_id = "3505", higheff_type = "0", probability = "50", higheff_trigger = 0, target_type = "1", effective_range = "1|1",
    damage_id = "108", gain_type = 1, conditions = {},
  },
  -- On a hit.
  ["3506"] = {
    higheff_id = "3506", higheff_type = "0", probability = "100", higheff_trigger = 2, target_type = "1", effective_range = "1|1",
    damage_id = "108", gain_type = 1, conditions = {},
  },
  -- On a kill.
  ["3507"] = {
    higheff_id = "3507", higheff_type = "0", probability = "100", higheff_trigger = 6, target_type = "1", effective_range = "1|1",
    damage_id = "108", gain_type = 1, conditions = {},
  },
  -- Only while the holder is stunned (state 1).
  ["3508"] = {
    higheff_id = "3508", higheff_type = "0", probability = "100", higheff_trigger = 1, target_type = "1", effective_range = "1|1",
    damage_id = "108", gain_type = 1, conditions = { 1 },
  },
  -- A harmful effect started at every add.
  ["3509"] = {
    higheff_id = "3509", higheff_type = "0", probability = "100", higheff_trigger = 1, target_type = "1", effective_range = "1|1",
    damage_id = "108", gain_type = 2, conditions = {},
  },
  -- Held without starting (trigger 7 never starts): two positive, two harmful.
  ["3520"] = { higheff_id = "3520", higheff_type = "0", higheff_trigger = 7, gain_type = 1, conditions = {} },
  ["3521"] = { higheff_id = "3521", higheff_type = "0", higheff_trigger = 7, gain_type = 2, conditions = {} },
  ["3522"] = { higheff_id = "3522", higheff_type = "0", higheff_trigger = 7, gain_type = 1, conditions = {} },
  ["3523"] = { higheff_id = "3523", higheff_type = "0", higheff_trigger = 7, gain_type = 2, conditions = {} },
  -- Kinds of the dispatch: an obsolete one, a number without kind, a stun.
  ["3530"] = {
    higheff_id = "3530", higheff_type = "8", probability = "100", higheff_trigger = 1, target_type = "1", effective_range = "1|1",
    gain_type = 2, conditions = {},
  },
  ["3531"] = {
    higheff_id = "3531", higheff_type = "11", probability = "100", higheff_trigger = 1, target_type = "1", effective_range = "1|1",
    gain_type = 2, conditions = {},
  },
  -- Started at every add, it removes effect 3520 from the holder (kind 59).
  ["3532"] = {
    higheff_id = "3532", higheff_type = "59|3520", probability = "100", higheff_trigger = 1, target_type = "1", effective_range = "1|1",
    gain_type = 1, conditions = {},
  },
  -- Attaches effect 3520 to its targets and plays perform p1501 on them.
  ["3533"] = {
    higheff_id = "3533", higheff_type = "0", probability = "100", higheff_trigger = 1, target_type = "1", effective_range = "1|1",
    attach_higheff = "3520", perform_id = "p1501", gain_type = 1, conditions = {},
  },
  -- Puts buff 2004 on its targets (kind 10).
  ["3534"] = {
    higheff_id = "3534", higheff_type = "10|2004", probability = "100", higheff_trigger = 1, target_type = "1",
    effective_range = "1|1", gain_type = 1, conditions = {},
  },
  -- Control kinds, one second each (3601 stun, 3602 root, 3603 silence, 3604 freeze,
  -- 3605 petrification, 3606 imprisonment, 3607 charm, 3608 taunt, 3609 fear,
  -- 3610 temptation, 3611 chaos, 3612 funeral); a two-second stun, a stun of no
  -- duration, a two-second root and a two-second imprisonment.
  ["3601"] = { higheff_id = "3601", higheff_type = "3|1", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["3602"] = { higheff_id = "3602", higheff_type = "6|1", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["3603"] = { higheff_id = "3603", higheff_type = "7|1", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["3604"] = { higheff_id = "3604", higheff_type = "25|1", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["3605"] = { higheff_id = "3605", higheff_type = "19|1", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["3606"] = { higheff_id = "3606", higheff_type = "58|1", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["3607"] = { higheff_id = "3607", higheff_type = "26|1", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["3608"] = { higheff_id = "3608", higheff_type = "28|1", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["3609"] = { higheff_id = "3609", higheff_type = "47|1", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["3610"] = { higheff_id = "3610", higheff_type = "54|1", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["3611"] = { higheff_id = "3611", higheff_type = "33|1", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["3612"] = { higheff_id = "3612", higheff_type = "46|1", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["3613"] = { higheff_id = "3613", higheff_type = "3|2", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["3614"] = { higheff_id = "3614", higheff_type = "3|0", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["3615"] = { higheff_id = "3615", higheff_type = "6|2", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["3616"] = { higheff_id = "3616", higheff_type = "58|2", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  -- Owners of the splash chains (39xx): the splash missile and the splash
  -- link, each unit reached losing 100000 hit points.
  ["3901"] = {
    higheff_id = "3901", higheff_type = "12", perform_id = "p1910", probability = "100", higheff_trigger = 1,
    damage_id = "1901", gain_type = 2, conditions = {},
  },
  ["3902"] = {
    higheff_id = "3902", higheff_type = "12", perform_id = "p1911", probability = "100", higheff_trigger = 1,
    damage_id = "1901", gain_type = 2, conditions = {},
  },
  -- Visual kinds (620xx): camera shakes of radius 0.5 turning 20 radians over
  -- 0.4 s, over 0 s and over -0.4 s; a 2 s blinding with its effect; a 1.5 s
  -- scripted perform of two performs; a 1 s last stand; a screen effect; a
  -- 1 s morph whose shape is p62003; invisibility for 1 s and without a
  -- timer; a material replacement and a self morph.
  ["62001"] = { higheff_id = "62001", higheff_type = "21|0.5|20|0.4", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["62002"] = { higheff_id = "62002", higheff_type = "21|0.5|20|0", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["62003"] = { higheff_id = "62003", higheff_type = "21|0.5|20|-0.4", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["62010"] = {
    higheff_id = "62010", higheff_type = "23|2", perform_id = "p62001", probability = "100", higheff_trigger = 1,
    gain_type = 2, conditions = {},
  },
  ["62011"] = {
    higheff_id = "62011", higheff_type = "39|1.5", perform_id = "p62001,p62002", probability = "100",
    higheff_trigger = 1, gain_type = 2, conditions = {},
  },
  ["62012"] = {
    higheff_id = "62012", higheff_type = "42|1", perform_id = "p62001", probability = "100", higheff_trigger = 1,
    gain_type = 1, conditions = {},
  },
  ["62013"] = { higheff_id = "62013", higheff_type = "41|1", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["62014"] = {
    higheff_id = "62014", higheff_type = "32|1|p62003", perform_id = "p62001", probability = "100",
    higheff_trigger = 1, gain_type = 2, conditions = {},
  },
  ["62015"] = { higheff_id = "62015", higheff_type = "40|1", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["62016"] = { higheff_id = "62016", higheff_type = "40|0", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["62017"] = { higheff_id = "62017", higheff_type = "55|1|0", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["62018"] = { higheff_id = "62018", higheff_type = "62", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
}

ConfigTables.SysSkillPerformVo = {
  ["p1001"] = {
    effect_id = "fx_slash", action_id = "attack_1", action_delay = 0.1, action_time = 0.6,
    effect_type = "1", effect_time = 1, effect_anchor = 2, effect_speed = 0, effect_pos_type = 2,
    effect_pos_offset = "0|1.5|0.5", effect_rotation_offset = "0|90|0", effect_delay = 0.05,
    use_collider = "1|2|3|60", extra_param = "1:p1002,2:0,6:0.5,7:1,10:1",
  },
  ["p1002"] = { effect_id = "fx_hit", action_id = "", effect_type = "11|0.2", effect_time = 0.5 },
  ["p1003"] = { effect_id = "fx_ready", action_id = "skill_2", effect_type = "[8]", effect_speed = 12 },
  ["p1004"] = {
    effect_id = "fx_missile", action_id = "skill_1_2_3", effect_type = "2|2|0.5", effect_speed = -1,
    use_collider = "1", body_dispear = 1, body_dissolve = 0, body_destroy = 1,
  },
  ["p1005"] = { effect_id = "fx_bullet", action_id = "stun", effect_type = "4|3", use_collider = "0|2" },
  ["p1006"] = { effect_id = "fx_bomb", action_id = "def", effect_type = "9|1.5", extra_param = "3:0,4:0,5:0,8:1,9:0,11:0" },
  ["p1007"] = { effect_id = "fx_crit", action_id = "attack", effect_type = "3" },
  ["p1008"] = { effect_id = "fx_heal", action_id = "victory_1", effect_type = "14" },
  ["p1009"] = { effect_id = "fx_end", effect_type = "10|1|2" },
  ["p1010"] = { effect_id = "fx_haste", effect_type = "1", effect_time = 0 },
  ["p1011"] = { effect_id = "fx_burn", effect_type = "5|2" },
  ["p1012"] = { effect_id = "fx_link", effect_type = "3|4" },
  ["p1013"] = { effect_id = "fx_stun", effect_type = "1", effect_anchor = 1 },
  -- The perform of a high effect on its target (p15xx).
  ["p1501"] = { effect_id = "fx_stun", effect_type = "1", effect_anchor = 1 },
  -- Effects of the visual kinds (p620xx), each outlasting its high effect: an
  -- anchored effect, an animation with its effect, and a morph's shape.
  ["p62001"] = { effect_id = "fx_p14_glow", effect_type = "1", effect_pos_type = 2, effect_anchor = 1, effect_time = 10 },
  ["p62002"] = { effect_id = "fx_p14_glow", action_id = "skill", effect_type = "1", effect_pos_type = 2, effect_time = 10 },
  ["p62003"] = { effect_id = "fx_p14_glow", effect_type = "1", effect_pos_type = 2, effect_time = 10 },
  -- Effect playing and animation rows (p14xx): an anchored open-ended effect
  -- with its sound that fades over 0.4 s, a timed effect placed once at the
  -- unit's centre, a pair of effects naming each other as end effect, a
  -- hidden effect, one following the unit, one at a given point, a timed
  -- one with an end effect, one that hides and removes the body, one
  -- whose own hit detector feeds its damage volume, one that dissolves the
  -- body, and animations.
  ["p1401"] = {
    effect_id = "fx_p14_sound", effect_type = "1", effect_pos_type = 2, effect_anchor = 1, effect_delay = 0.5,
    effect_time = 0, effect_pos_offset = "0|1|0", extra_param = "6:0.4",
  },
  ["p1402"] = {
    effect_id = "fx_p14_glow", effect_type = "1", effect_pos_type = 1, effect_anchor = 1, effect_time = 1,
    effect_pos_offset = "0|0|2", effect_rotation_offset = "0|90|0",
  },
  ["p1403"] = { effect_id = "fx_p14_glow", effect_type = "1", effect_pos_type = 2, effect_time = 2, extra_param = "1:p1404" },
  ["p1404"] = { effect_id = "fx_p14_glow", effect_type = "1", effect_pos_type = 2, effect_time = 2, extra_param = "1:p1403" },
  ["p1405"] = { effect_id = "fx_p14_sound", effect_type = "1", effect_pos_type = 0, effect_time = 1 },
  ["p1406"] = { effect_id = "fx_p14_glow", effect_type = "1", effect_pos_type = 5, effect_time = 3, effect_pos_offset = "0|2|0" },
  ["p1407"] = {
    effect_id = "fx_p14_sound", effect_type = "1", effect_pos_type = 3, effect_time = 1, effect_pos_offset = "1|0|0",
    effect_rotation_offset = "0|45|0",
  },
  ["p1408"] = { effect_id = "fx_p14_glow", effect_type = "1", effect_pos_type = 2, effect_time = 0.5, extra_param = "1:p1402" },
  ["p1409"] = {
    effect_id = "fx_p14_glow", effect_type = "1", effect_pos_type = 2, effect_time = 0.5, body_dispear = 1,
    body_destroy = 1,
  },
  ["p1413"] = { effect_id = "fx_p14_detector", effect_type = "1", effect_pos_type = 2, effect_time = 2, use_collider = "1|6" },
  ["p1414"] = { effect_id = "fx_p14_glow", effect_type = "1", effect_pos_type = 2, effect_time = 0.5, body_dissolve = 1 },
  ["p1410"] = { action_id = "skill_2_5", action_delay = 0.3, action_time = 1.2, effect_type = "1" },
  ["p1411"] = { action_id = "attack_3", action_delay = 0, action_time = 1, effect_type = "1", extra_param = "9:0" },
  ["p1412"] = { action_id = "skill", action_delay = 0.1, effect_type = "1" },
  -- Damage volumes of the normal perform (p13xx): the skill's own range, and
  -- a box of its own (6 long, 2 wide); both stay where the effect was.
  ["p1301"] = { effect_id = "", effect_type = "1", use_collider = "1", extra_param = "11:0" },
  ["p1302"] = { effect_id = "", effect_type = "1", use_collider = "1|1|6|2", extra_param = "11:0" },
  -- The single-target sphere: radius 2, 0 ahead.
  ["p1305"] = { effect_id = "", effect_type = "1", use_collider = "1|4|2|0", extra_param = "11:0" },
  -- A circle of radius 1 riding an effect placed 2 ahead of the unit's
  -- centre, and the same effect without a volume.
  ["p1303"] = {
    effect_id = "fx_p14_glow", effect_type = "1", effect_pos_type = 1, effect_anchor = 1, effect_time = 1,
    effect_pos_offset = "0|0|2", use_collider = "1|2|1|0", extra_param = "11:1",
  },
  ["p1304"] = {
    effect_id = "fx_p14_glow", effect_type = "1", effect_pos_type = 1, effect_anchor = 1, effect_time = 1,
    effect_pos_offset = "0|0|2", use_collider = "0|2|1|0",
  },
  -- Missile family (p18xx). A missile at speed 10 (0.33 a step) carrying a
  -- single-target sphere of radius 0.5, its effect faded over 0.3 s on
  -- arrival; an instant one; one launched 0.5 s late by an
  -- attack animation, its effect destroyed on arrival.
  ["p1801"] = {
    effect_id = "fx_p14_glow", effect_type = "2|0|1", effect_pos_type = 1, effect_anchor = 1, effect_speed = 10,
    use_collider = "1|4|0.5|0", extra_param = "6:0.3",
  },
  ["p1802"] = {
    effect_id = "fx_p14_glow", effect_type = "2", effect_pos_type = 1, effect_anchor = 1, effect_speed = -1,
    effect_time = 1,
  },
  ["p1803"] = {
    effect_id = "fx_p14_glow", effect_type = "2", effect_pos_type = 1, effect_anchor = 1, effect_speed = 10,
    effect_delay = 0.5, action_id = "attack_1",
  },
  -- The dragon missile (three times 10) with a circle of radius 0.6 that
  -- damages on every entry, its hit effect and its end effect.
  ["p1811"] = {
    effect_id = "fx_p14_glow", effect_type = "6", effect_pos_type = 1, effect_anchor = 1, effect_speed = 10,
    use_collider = "1|2|0.6|0",
  },
  ["p1812"] = { effect_id = "fx_p14_glow", effect_type = "1", effect_pos_type = 1, effect_anchor = 1, effect_time = 0.5 },
  ["p1813"] = { effect_id = "fx_p14_glow", effect_type = "1", effect_pos_type = 1, effect_anchor = 1, effect_time = 0.5 },
  -- The absorb missile at 6.
  ["p1821"] = { effect_id = "fx_p14_glow", effect_type = "7", effect_pos_type = 1, effect_anchor = 1, effect_speed = 6 },
  -- Parabolas at 10 climbing at 45 degrees: arriving within half a step,
  -- and 2 short of the goal.
  ["p1831"] = {
    effect_id = "fx_p14_glow", effect_type = "8|45|0", effect_pos_type = 1, effect_anchor = 1, effect_speed = 10,
    use_collider = "1|4|0.5|0",
  },
  ["p1832"] = { effect_id = "fx_p14_glow", effect_type = "8|45|2", effect_pos_type = 1, effect_anchor = 1, effect_speed = 10 },
  -- The split arrow: its arrows are parabolas of the same row (no climb).
  ["p1841"] = {
    effect_id = "fx_p14_glow", effect_type = "12", effect_pos_type = 1, effect_anchor = 1, effect_speed = 10,
    use_collider = "1|4|0.5|0",
  },
  -- Charges at 10 per second with the caster's effect on its centre and a
  -- circle of radius 1 that damages on every entry: without a time limit,
  -- with one of 0.5 s, and one waiting 0.4 s first.
  ["p1851"] = {
    effect_id = "fx_p14_glow", effect_type = "13|0", effect_pos_type = 2, effect_anchor = 1, effect_speed = 10,
    use_collider = "1|2|1|0",
  },
  ["p1852"] = { effect_id = "fx_p14_glow", effect_type = "13|0.5", effect_pos_type = 2, effect_anchor = 1, effect_speed = 10 },
  ["p1853"] = {
    effect_id = "fx_p14_glow", effect_type = "13|0", effect_pos_type = 2, effect_anchor = 1, effect_speed = 10,
    effect_delay = 0.4, action_id = "attack_1",
  },
  -- Bombs, projectiles, links, splash chains and hit performs (p19xx): a bomb
  -- riding on its target and one fixed at the point (each with a circle of
  -- radius 1); a collider and a penetrating missile bomb (speed 10, start
  -- angle 60); a collider bullet and a penetrating one with a 0.3 s delay, a
  -- 30 degree turn and 0.2 s of effect delay; a dart out for 1 s; a link from
  -- the caster (1 s plus 0.5 s delay) and one from the first target without
  -- limit; a splash missile and a splash link; a basic attack's effect with a
  -- speed wrapper; hit performs showing an effect, a link (1.9), an absorb
  -- missile (2.5) and nothing (3); a plain penetrating bullet; the splash
  -- chain's hit effect; and an attack's missile bomb with 0.4 s of delay.
  ["p1901"] = {
    effect_id = "fx_bomb", effect_type = "10|1", effect_time = 1, effect_pos_type = 2, effect_anchor = 1,
    use_collider = "1|2|1|0",
  },
  ["p1902"] = {
    effect_id = "fx_bomb", effect_type = "10|2", effect_time = 1, effect_pos_type = 2, effect_anchor = 1,
    use_collider = "1|2|1|0",
  },
  ["p1903"] = {
    effect_id = "fx_missile", effect_type = "9|2|60", effect_speed = 10, effect_time = 3, effect_pos_type = 2,
    effect_anchor = 1, use_collider = "1|2|1|0",
  },
  ["p1904"] = {
    effect_id = "fx_missile", effect_type = "9|1|60", effect_speed = 10, effect_time = 3, effect_pos_type = 2,
    effect_anchor = 1, use_collider = "1|2|1|0",
  },
  ["p1905"] = {
    effect_id = "fx_bullet", effect_type = "4|2", effect_speed = 12, effect_time = 1, effect_pos_type = 2,
    effect_anchor = 1, use_collider = "1|2|0.5|0",
  },
  ["p1906"] = {
    effect_id = "fx_bullet", effect_type = "4|1|0.3|30", effect_speed = 12, effect_time = 1, effect_delay = 0.2,
    effect_pos_type = 2, effect_anchor = 1, use_collider = "1|2|0.5|0",
  },
  ["p1907"] = {
    effect_id = "fx_bullet", effect_type = "14|1", effect_speed = 6, effect_time = 0, effect_pos_type = 2,
    effect_anchor = 1, use_collider = "1|2|0.5|0",
  },
  ["p1908"] = {
    effect_id = "fx_p19_line", effect_type = "3|2", effect_time = 1, effect_delay = 0.5, effect_pos_type = 1,
    effect_anchor = 1, use_collider = "1",
  },
  ["p1909"] = { effect_id = "fx_p19_line", effect_type = "3|1", effect_time = 0, effect_pos_type = 1, effect_anchor = 1 },
  ["p1910"] = {
    effect_id = "fx_missile", effect_type = "5|1", effect_speed = 10, effect_time = 0, effect_pos_type = 1,
    effect_anchor = 1,
  },
  ["p1911"] = { effect_id = "fx_p19_line", effect_type = "5|2", effect_time = 0, effect_pos_type = 1, effect_anchor = 1 },
  ["p1912"] = { effect_id = "fx_p19_speed", effect_type = "1", effect_time = 1, effect_pos_type = 1, effect_anchor = 1 },
  ["p1913"] = { effect_id = "fx_hit", effect_type = "11|0", effect_time = 0.5, effect_pos_type = 1, effect_anchor = 1 },
  ["p1914"] = { effect_id = "fx_p19_line", effect_type = "11|1.9", effect_time = 0.5, effect_pos_type = 1, effect_anchor = 1 },
  ["p1915"] = {
    effect_id = "fx_missile", effect_type = "11|2.5", effect_speed = 10, effect_time = 0, effect_pos_type = 1,
    effect_anchor = 1,
  },
  ["p1916"] = { effect_id = "fx_hit", effect_type = "11|3", effect_time = 0.5 },
  ["p1917"] = {
    effect_id = "fx_bullet", effect_type = "4|1", effect_speed = 12, effect_time = 1, effect_pos_type = 2,
    effect_anchor = 1, use_collider = "1|2|0.5|0",
  },
  ["p1919"] = {
    effect_id = "fx_missile", action_id = "attack", effect_type = "9|1|60", effect_speed = 10, effect_time = 3,
    effect_delay = 0.4, effect_pos_type = 2, effect_anchor = 1,
  },
  ["p1918"] = { effect_id = "fx_hit", effect_type = "1", effect_time = 0.3, effect_pos_type = 1, effect_anchor = 1 },
}

ConfigTables.SysSkillDamageVo = {
  -- Physical basic-attack damage: factor 1, +0.1 per level, flat 20, +5 per level.
  ["1"] = { damage_id = 1, formula = "1|1|1|0.1|20|5" },
  -- Magic skill damage.
  ["2"] = { damage_id = 2, formula = "2|2|1.5|0.2|50|10" },
  -- A heal written in brackets with ":" separators.
  ["3"] = { damage_id = 3, formula = "[3:3:0:0:80:20]" },
  -- Move speed +5 % and 1 % per level.
  ["4"] = { damage_id = 4, formula = "4|12|5|1|1" },
  -- Hit points +100.
  ["5"] = { damage_id = 5, formula = "4|1|100" },
  -- Defence from the caster's attack.
  ["6"] = { damage_id = 6, formula = "5|4|0.5" },
  -- Attack from a formula row.
  ["7"] = { damage_id = 7, formula = "5|3|f1002_0.5" },
  -- True damage.
  ["8"] = { damage_id = 8, formula = "1|3|0|0|100|0" },
  -- A magic skill blow no sample unit survives (100000).
  ["1301"] = { damage_id = 1301, formula = "2|2|0|0|100000|0" },
  -- A loss of 100000 hit points (the splash chains' high effects).
  ["1901"] = { damage_id = 1901, formula = "4|1|-100000" },
}

ConfigTables.SysSkillFormulaVo = {
  -- A constant: 4.
  ["f1001"] = { type = 1, x1 = "1|4", x2 = 0 },
  -- Half the skill level.
  ["f1002"] = { type = 2, x1 = "3|2", x2 = 0.5 },
  -- The caster's attack times 0.01.
  ["f1003"] = { type = 2, x1 = "2|1|3", x2 = 0.01 },
  -- The target's current hit points.
  ["f1004"] = { type = 1, x1 = "2|2|1", x2 = 0 },
  -- The caster's cached move speed times 2.
  ["f1005"] = { type = 2, x1 = "3|12", x2 = 2 },
  -- No formula.
  ["f1006"] = { type = 0, x1 = "1|7", x2 = 3 },
}

-- Protective kinds (37xx): invincibility for one and for two seconds,
-- magic immunity for one, a two-second life shield of a fifth of the maximum
-- hit points, a two-second block of three damage
-- entries, two-second reflection of half of each skill hit, two-second life
-- steal of 0.3 of the damage dealt, a one-second defence stance, a one-second
-- magic shield, a resident property of two seconds and one for ever; and a
-- one-second stun that skill 1701 starts with its hit on the unit it holds.
for key, row in pairs({
  ["3701"] = { higheff_id = "3701", higheff_type = "4|1", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["3702"] = { higheff_id = "3702", higheff_type = "4|2", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["3703"] = { higheff_id = "3703", higheff_type = "5|1", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["3704"] = {
    higheff_id = "3704", higheff_type = "17|2|0.2", probability = "100", higheff_trigger = 1, gain_type = 1,
    conditions = {},
  },
  ["3705"] = { higheff_id = "3705", higheff_type = "63|2|3", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["3706"] = { higheff_id = "3706", higheff_type = "64|2|0.5", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["3707"] = { higheff_id = "3707", higheff_type = "65|2|0.3", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["3708"] = { higheff_id = "3708", higheff_type = "61|1", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["3709"] = { higheff_id = "3709", higheff_type = "16|1|0", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["3710"] = { higheff_id = "3710", higheff_type = "51|0|0|2", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["3711"] = { higheff_id = "3711", higheff_type = "51|0|0|0", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["3712"] = {
    higheff_id = "3712", higheff_type = "3|1", probability = "100", higheff_trigger = 1, target_type = "1",
    effective_range = "1|1", gain_type = 2, conditions = {},
  },
}) do ConfigTables.SysSkillHigheffVo[key] = row end

-- Skills of the protective and control tests (17xx): a hero's blow whose
-- volume (p1301, radius 4) hits 0.1 s after it opens and stuns with 3712;
-- a monster's basic attack with a one-second wind-up.
ConfigTables.SysSkillMainVo["1701"] = {
  skill_name = "Stunning Blow", skill_type = 2, skill_trigger = 1, skill_logic_type = 2, target_type = "2|1",
  effective_range = "2|4", hit_trigger_type = 2, hit_time = "0.1", max_num = 5, distance = 4, skill_index = 1,
  skill_phase = "0.05,0.4,0.1", start_action_ids = "p1301", damage_id = "8", hit_higheff_ids = "3712", cd = "1",
  interrupt = 1,
}
ConfigTables.SysSkillMainVo["1702"] = {
  skill_name = "Heavy Swing", skill_type = 1, skill_trigger = 1, skill_index = 0, skill_phase = "1,0.3,0.1",
  interrupt = 1, cd = "0.8",
}

-- Displacement and rebirth kinds (600xx): a knock-up locking 1.5 s; a
-- displacement of 0.2 per step up to 3 with no time limit, and one up to 100
-- within 0.5 s; a knock-back of 4; a one-second tow closing a tenth of the
-- gap per step; a one-second hook back at 0.1 per frame of a 30 Hz start; a
-- flying kick; a jump at 10 per second; two revivals without a cool-down, two
-- with one (playing p1501 on the unit at each revival), and one without a
-- charge.
for key, row in pairs({
  ["60001"] = { higheff_id = "60001", higheff_type = "1|1.5", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["60002"] = { higheff_id = "60002", higheff_type = "2|0.2|3|0", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["60003"] = { higheff_id = "60003", higheff_type = "2|0.2|100|0.5", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["60004"] = { higheff_id = "60004", higheff_type = "18|4", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["60005"] = { higheff_id = "60005", higheff_type = "20|1|0.1", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["60006"] = { higheff_id = "60006", higheff_type = "37|1|0.1", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  ["60007"] = { higheff_id = "60007", higheff_type = "52|0", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["60008"] = { higheff_id = "60008", higheff_type = "34|10", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["60011"] = { higheff_id = "60011", higheff_type = "22|2|0", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["60012"] = {
    higheff_id = "60012", higheff_type = "22|2|1", perform_id = "p1501", probability = "100", higheff_trigger = 1,
    gain_type = 1, conditions = {},
  },
  ["60013"] = { higheff_id = "60013", higheff_type = "22|0", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
}) do ConfigTables.SysSkillHigheffVo[key] = row end

-- Auras, balls, splash, explosion, storm eye, dispel, purify and the small
-- kinds (61xxx). Auras on enemy monsters: a circle of radius 3 holding two
-- that gives attack +50 (given back on leaving) and 10 hit points of loss
-- (kept), its effect p1501, buff 61001 and its owner's own 61010; the same
-- keeping its effects on leaving; one ending at the first entry; one ending
-- after 3 s; a rectangle 4 wide and 2 deep; an unknown shape ending after
-- 1 s; an aura logging its releases.
for key, row in pairs({
  ["61001"] = {
    higheff_id = "61001", higheff_type = "9|0|0|0|0", perform_id = "p1501", probability = "100", higheff_trigger = 1,
    target_type = "2|3", effective_range = "3|2", damage_id = "61001,61002", attach_buff = "61001",
    attach_self_higheff = "61010", gain_type = 1, conditions = {},
  },
  ["61002"] = {
    higheff_id = "61002", higheff_type = "9|0|1", perform_id = "p1501", probability = "100", higheff_trigger = 1,
    target_type = "2|3", effective_range = "3", damage_id = "61001", attach_buff = "61001", gain_type = 1,
    conditions = {},
  },
  ["61003"] = {
    higheff_id = "61003", higheff_type = "9|0|0|1", probability = "100", higheff_trigger = 1, target_type = "2|3",
    effective_range = "3", damage_id = "61001", attach_buff = "61001", gain_type = 1, conditions = {},
  },
  ["61004"] = {
    higheff_id = "61004", higheff_type = "9|3", probability = "100", higheff_trigger = 1, target_type = "2|3",
    effective_range = "3", attach_buff = "61001", gain_type = 1, conditions = {},
  },
  ["61005"] = {
    higheff_id = "61005", higheff_type = "9|0|0|0|1|4|2", probability = "100", higheff_trigger = 1,
    target_type = "2|3", effective_range = "3", attach_buff = "61001", gain_type = 1, conditions = {},
  },
  ["61006"] = {
    higheff_id = "61006", higheff_type = "9|1|0|0|5", probability = "100", higheff_trigger = 1, target_type = "2|3",
    effective_range = "3", attach_buff = "61001", gain_type = 1, conditions = {},
  },
  ["HighEff_149"] = {
    higheff_id = "HighEff_149", higheff_type = "9", probability = "100", higheff_trigger = 1, target_type = "2|3",
    effective_range = "3", attach_buff = "61001", gain_type = 1, conditions = {},
  },
  -- The aura owner's own effect, and plain positive and negative effects to dispel.
  ["61010"] = { higheff_id = "61010", higheff_type = "0", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["61011"] = { higheff_id = "61011", higheff_type = "0", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["61012"] = { higheff_id = "61012", higheff_type = "0", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["61013"] = { higheff_id = "61013", higheff_type = "0", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
  -- Dispel with counts 2, 3, 5 and 0 and an unreadable count; purify with 0
  -- and 1; the older clear-all; all and half the layers of buff 61007.
  ["61020"] = { higheff_id = "61020", higheff_type = "67|2", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["61021"] = { higheff_id = "61021", higheff_type = "67|3", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["61022"] = { higheff_id = "61022", higheff_type = "67|5", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["61023"] = { higheff_id = "61023", higheff_type = "67|0", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["61024"] = { higheff_id = "61024", higheff_type = "67|two", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["61025"] = { higheff_id = "61025", higheff_type = "66|0", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["61026"] = { higheff_id = "61026", higheff_type = "66|1", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["61027"] = { higheff_id = "61027", higheff_type = "29", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["61028"] = { higheff_id = "61028", higheff_type = "13|61007", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["61029"] = { higheff_id = "61029", higheff_type = "14|61007", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  -- Splash over the splash missile and the splash link, bouncing splash,
  -- explosions with and without an effect on the caster, a storm eye of four
  -- ids, all taking 100000 hit points per hit where they hit.
  ["61040"] = {
    higheff_id = "61040", higheff_type = "12|0|0", perform_id = "p1910", probability = "100", higheff_trigger = 1,
    damage_id = "1901", gain_type = 2, conditions = {},
  },
  ["61041"] = {
    higheff_id = "61041", higheff_type = "12|0|0", perform_id = "p1911", probability = "100", higheff_trigger = 1,
    damage_id = "1901", gain_type = 2, conditions = {},
  },
  ["61042"] = {
    higheff_id = "61042", higheff_type = "60|0|0", perform_id = "p1911", probability = "100", higheff_trigger = 1,
    damage_id = "1901", gain_type = 2, conditions = {},
  },
  ["61043"] = {
    higheff_id = "61043", higheff_type = "8|p1402", perform_id = "p1501", probability = "100", higheff_trigger = 1,
    gain_type = 2, conditions = {},
  },
  ["61044"] = {
    higheff_id = "61044", higheff_type = "8", perform_id = "p1501", probability = "100", higheff_trigger = 1,
    gain_type = 2, conditions = {},
  },
  ["61045"] = {
    higheff_id = "61045", higheff_type = "56", perform_id = "p1013,p1402,p1501,p1403", probability = "100",
    higheff_trigger = 1, gain_type = 2, conditions = {},
  },
  -- The small kinds: a state effect, a data bag, an attached bomb, a repeated
  -- skill effect, and a cast of skill 61001.
  ["61050"] = { higheff_id = "61050", higheff_type = "45|1", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["61051"] = {
    higheff_id = "61051", higheff_type = "53|1", probability = "100", higheff_trigger = 1, damage_id = "61001",
    gain_type = 1, conditions = {},
  },
  ["61052"] = {
    higheff_id = "61052", higheff_type = "0", probability = "100", higheff_trigger = 1, damage_id = "61001",
    gain_type = 1, conditions = {},
  },
  ["61053"] = { higheff_id = "61053", higheff_type = "48|0|0|0", probability = "100", higheff_trigger = 1, gain_type = 1, conditions = {} },
  ["61054"] = { higheff_id = "61054", higheff_type = "57|61001", probability = "100", higheff_trigger = 1, gain_type = 2, conditions = {} },
}) do ConfigTables.SysSkillHigheffVo[key] = row end

-- The aura's buff; positive buffs 61002 to 61004, negative 61005 and 61006,
-- and 61007 without a limit of layers; the balls' buffs.
for key, row in pairs({
  ["61001"] = { buff_name = "Aura Guard", buff_type = 1, buff_time = "100", probability = "100", max_layers = 0, conditions = {} },
  ["61002"] = { buff_name = "Ward A", buff_type = 1, buff_time = "100", probability = "100", max_layers = 1, conditions = {} },
  ["61003"] = { buff_name = "Ward B", buff_type = 1, buff_time = "100", probability = "100", max_layers = 1, conditions = {} },
  ["61004"] = { buff_name = "Ward C", buff_type = 1, buff_time = "100", probability = "100", max_layers = 1, conditions = {} },
  ["61005"] = { buff_name = "Hex A", buff_type = 2, buff_time = "100", probability = "100", max_layers = 1, conditions = {} },
  ["61006"] = { buff_name = "Hex B", buff_type = 2, buff_time = "100", probability = "100", max_layers = 1, conditions = {} },
  ["61007"] = { buff_name = "Stacks", buff_type = 1, buff_time = "100", probability = "100", max_layers = 0, conditions = {} },
  ["buff_HpBall_Reply"] = { buff_name = "Health Ball", buff_type = 1, buff_time = "1", probability = "100", max_layers = 0, conditions = {} },
  ["buff_SpBall_Reply"] = { buff_name = "Energy Ball", buff_type = 1, buff_time = "1", probability = "100", max_layers = 0, conditions = {} },
}) do ConfigTables.SysSkillBuffVo[key] = row end

-- Attack +50 (revertible) and a loss of 10 hit points (not revertible).
ConfigTables.SysSkillDamageVo["61001"] = { damage_id = 61001, formula = "4|3|50" }
ConfigTables.SysSkillDamageVo["61002"] = { damage_id = 61002, formula = "4|1|-10" }

-- The skill that the cast kind casts.
ConfigTables.SysSkillMainVo["61001"] = {
  skill_name = "Echo", skill_type = 2, skill_trigger = 1, skill_index = 1, skill_phase = "0.1,0.3,0.1", cd = "1",
}
