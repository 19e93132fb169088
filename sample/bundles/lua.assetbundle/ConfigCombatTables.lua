-- Rows of the combat arithmetic: damage and change records, the function
-- coefficients, skills with add-effects and the add-effects themselves.
ConfigTables = ConfigTables or {}

local function rows(name, list)
  ConfigTables[name] = ConfigTables[name] or {}
  for key, row in pairs(list) do ConfigTables[name][key] = row end
end

rows("SysSkillDamageVo", {
  -- Physical attack: value 10, factor 1, no growth.
  ["101"] = { damage_id = 101, formula = "1|1|1|0|10|0" },
  -- Magic skill: value 50 (+10 per level), factor 0.5 (+0.1 per level).
  ["102"] = { damage_id = 102, formula = "2|2|0.5|0.1|50|10" },
  -- An attack record of true damage.
  ["103"] = { damage_id = 103, formula = "1|3|1|0|10|0" },
  -- A heal: value 20, factor 1.
  ["104"] = { damage_id = 104, formula = "3|3|1|0|20|0" },
  -- Magic attack: value 10, factor 1.
  ["105"] = { damage_id = 105, formula = "1|2|1|0|10|0" },
  -- Attack +15.
  ["106"] = { damage_id = 106, formula = "4|3|15" },
  -- Hit points -30.
  ["107"] = { damage_id = 107, formula = "4|1|-30" },
  -- Hit points -10.
  ["108"] = { damage_id = 108, formula = "4|1|-10" },
  -- Maximum hit points +100.
  ["109"] = { damage_id = 109, formula = "4|16|100" },
  -- Physical skill: value 30 (+5 per level), factor 1 (+0.1 per level).
  ["110"] = { damage_id = 110, formula = "2|1|1|0.1|30|5" },
})

rows("SysFunctionCoefficientVo", {
  -- The crit multiplier.
  ["1"] = { value = 1.5 },
  -- The heal-crit coefficient: 10000 gives heals the caster's crit rate.
  ["2"] = { value = 10000 },
})

rows("SysSkillMainVo", {
  -- A skill whose hits carry four add-effects.
  ["1090"] = {
    skill_name = "Rend", skill_type = 2, skill_trigger = 2, target_type = "2|2", effective_range = "4|6",
    damage_id = "101", skill_addeffect = "901,902,903,904,999",
  },
})

rows("SysSkillAddeffectVo", {
  -- The target's physical defence -50 %.
  ["901"] = { level = 0, state1 = { 0 }, state2 = { 0 }, type = "6|-0.5|1" },
  -- Attack +100 from advancement level 2.
  ["902"] = { level = 2, state1 = { 0 }, state2 = { 0 }, type = "11|100" },
  -- Damage bonus +0.5 while the caster is enlarged (state 17).
  ["903"] = { level = 0, state1 = { 17 }, state2 = { 0 }, type = "8|0.5" },
  -- Hit +1 against a petrified target (state 12).
  ["904"] = { level = 0, state1 = { 0 }, state2 = { 12 }, type = "4|1" },
})

rows("SysHeroMainVo", {
  -- A hero configured with attack speed 0.
  ["1290"] = {
    hero_id = "1290", name = "Still Hero", pinzhi = 1, skill_id = "1001", attack_id = "1001", atk_speed = 0,
  },
})

rows("SysSkillBuffVo", {
  -- One layer only, 3 s, attack +15 reverted on removal, marks the unit enlarged (state 17).
  ["2501"] = {
    buff_name = "Might", buff_type = 1, buff_time = "3", probability = "100", effective_time = 0, revert = 1,
    max_layers = 1, show_icon = "1", buff_icon = "icon_2501", damage_id = "106", conditions = {}, buff_state = 17,
  },
  -- Up to three layers, 5 s, attack +15 per layer, reverted per removed layer.
  ["2502"] = {
    buff_name = "Rage", buff_type = 1, buff_time = "5", probability = "100", effective_time = 0, revert = 1,
    max_layers = 3, show_icon = "0", buff_icon = "icon_2502", damage_id = "106", conditions = {},
  },
  -- Poison: 10 hit points every second for 2.5 s; periodic, so never reverted.
  ["2503"] = {
    buff_name = "Poison", buff_type = 2, buff_time = "2.5", probability = "100", effective_time = 1, revert = 1,
    max_layers = 0, show_icon = "1", buff_icon = "icon_2503", damage_id = "108", conditions = {},
  },
  -- Without a probability value: never added.
  ["2504"] = {
    buff_name = "Never", buff_type = 1, buff_time = "3", effective_time = 0, damage_id = "106", conditions = {},
  },
  -- A permanent curse: a debuff of attack +15 (for the count), no limit of layers, reverted.
  ["2505"] = {
    buff_name = "Curse", buff_type = 2, buff_time = "0", probability = "50", effective_time = 0, revert = 1,
    max_layers = 0, show_icon = "1", buff_icon = "icon_2505", damage_id = "106", conditions = {},
  },
  -- Only on a petrified (state 12) or frozen (state 16) unit.
  ["2506"] = {
    buff_name = "Shatter", buff_type = 2, buff_time = "2", probability = "100", effective_time = 0,
    max_layers = 0, damage_id = "108", conditions = { 12, 16 },
  },
  -- Brings buff 2501 along, which leaves with it; permanent.
  ["2507"] = {
    buff_name = "Banner", buff_type = 1, buff_time = "0", probability = "100", effective_time = 0,
    max_layers = 0, show_icon = "1", buff_icon = "icon_2507", attach_buff = "2501", conditions = {},
  },
  -- Permanent positive buffs for clearing by polarity.
  ["2508"] = { buff_name = "Ward", buff_type = 1, buff_time = "0", probability = "100", conditions = {} },
  ["2509"] = { buff_name = "Swift", buff_type = 1, buff_time = "0", probability = "100", conditions = {} },
})

rows("SysSkillBuffVo", {
  -- A faulty record that attaches itself without a limit of layers.
  ["2510"] = {
    buff_name = "Echo", buff_type = 1, buff_time = "0", probability = "100", effective_time = 0,
    max_layers = 0, attach_buff = "2510", damage_id = "106", conditions = {},
  },
})

rows("SysSkillBuffVo", {
  -- Periodic (every second, for 2.5 s) with a half-second effect: shown at the first application only.
  ["2511"] = {
    buff_name = "Glow", buff_type = 1, buff_time = "2.5", probability = "100", effective_time = 1,
    isReaptPerform = 0, perform_id = "p1408", conditions = {},
  },
  -- The same, its effect shown again at every application.
  ["2512"] = {
    buff_name = "Pulse", buff_type = 1, buff_time = "2.5", probability = "100", effective_time = 1,
    isReaptPerform = 1, perform_id = "p1408", conditions = {},
  },
})
