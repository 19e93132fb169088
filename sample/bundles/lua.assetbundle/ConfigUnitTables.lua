-- Hero, monster and level rows of the sample game.
ConfigTables = ConfigTables or {}

ConfigTables.SysHeroMainVo = {
  ["1206"] = {
    hero_id = "1206", name = "Sample Hero", skill_num = "3", pinzhi = 2, combat_positioning = 1,
    skill_id = "1002,1003,1004", character_type = 1, attack_id = "1001", common_skill_id = "",
    avatar_icon = "hero_1206", model_id = "hero_1206", effect_id = "", atk_speed = 1.2,
    hate_coefficient = 1.5, hero_hatepoint = 30,
  },
  ["1207"] = {
    hero_id = "1207", name = "Sample Archer", skill_num = "2", pinzhi = 3, combat_positioning = 2,
    skill_id = "1005,1002", character_type = 2, attack_id = "1001", common_skill_id = "",
    avatar_icon = "hero_1207", model_id = "hero_1207", effect_id = "", atk_speed = 0.9,
    hate_coefficient = 1, hero_hatepoint = 20,
  },
  ["1208"] = {
    hero_id = "1208", name = "Template Hero", skill_num = "3", pinzhi = 2, combat_positioning = 3,
    skill_id = "1001,1002,1003", character_type = 1, attack_id = "1001", common_skill_id = "1005",
    avatar_icon = "hero_1208", model_id = "SampleHero", effect_id = "", atk_speed = 1.25,
    hate_coefficient = 1, hero_hatepoint = 25,
  },
  ["player"] = {
    hero_id = "0", name = "Test Player", pinzhi = 1, skill_id = "1001", attack_id = "1001", atk_speed = 1,
  },
}

ConfigTables.SysMonsterMainVo = {
  ["10001"] = {
    name = "Sample Creep", attack_id = "1001", skill_id = "1003", avatar_icon = "monster_10001",
    model_id = "monster_10001", effect_id = "", common_skill_id = "", item_type = 0, atk_type = 1,
    scale = 1, atk_speed = 0.8, pinzhi = 1, hate_coefficient = 2.5, monster_hatepoint = 12,
  },
  ["10002"] = {
    name = "Template Creep", attack_id = "1001", skill_id = "1003,1002", avatar_icon = "monster_10002",
    model_id = "SampleMonster", effect_id = "", common_skill_id = "1005", item_type = 0, atk_type = 1,
    scale = 1.2, atk_speed = 0.8, pinzhi = 1, hate_coefficient = 2, monster_hatepoint = 15,
  },
  ["12345"] = {
    name = "Sample Brute", attack_id = "1001", skill_id = "1002", avatar_icon = "monster_12345",
    model_id = "monster_12345", effect_id = "", common_skill_id = "", item_type = 0, atk_type = 1,
    scale = 1.3, atk_speed = 0.6, pinzhi = 4, hate_coefficient = 3, monster_hatepoint = 40,
  },
  ["20001"] = {
    name = "Sample Boss", attack_id = "1001", skill_id = "1002,1004", avatar_icon = "boss_20001",
    model_id = "boss_20001", effect_id = "", common_skill_id = "", item_type = 0, atk_type = 2,
    scale = 2, atk_speed = 0.5, pinzhi = 5, hate_coefficient = 4, monster_hatepoint = 100,
  },
}

-- The heroes of the sample battle, all on the template SampleHero; their basic
-- attack 66001 strikes enemies of every tag, bosses included.
local function SampleBattleHero(id, name, pinzhi, position, jobs)
  return {
    hero_id = id, name = name, skill_num = "2", pinzhi = pinzhi, combat_positioning = position,
    skill_id = "1002,1003", character_type = 1, attack_id = "66001", common_skill_id = "",
    avatar_icon = "hero_" .. id, model_id = "SampleHero", effect_id = "", atk_speed = 1,
    hate_coefficient = 1, hero_hatepoint = 20, hero_jobs = jobs, move_speed = 3.5, warning_range = 9,
  }
end
ConfigTables.SysHeroMainVo["1301"] = SampleBattleHero("1301", "Sample Guard", 2, 4, "1")
ConfigTables.SysHeroMainVo["1302"] = SampleBattleHero("1302", "Sample Blade", 2, 3, "2")
ConfigTables.SysHeroMainVo["1303"] = SampleBattleHero("1303", "Sample Bow", 3, 2, "3")
ConfigTables.SysHeroMainVo["1304"] = SampleBattleHero("1304", "Sample Mage", 3, 2, "4")
ConfigTables.SysHeroMainVo["1305"] = SampleBattleHero("1305", "Sample Healer", 1, 1, "5")

-- The monsters of the sample battle, all on the template SampleMonster.
local function SampleBattleMonster(name, pinzhi, scale, hatepoint)
  return {
    name = name, attack_id = "1001", skill_id = "1003", avatar_icon = "monster_sample", model_id = "SampleMonster",
    effect_id = "", common_skill_id = "", item_type = 0, atk_type = 1, scale = scale, atk_speed = 0.8,
    pinzhi = pinzhi, hate_coefficient = 2, monster_hatepoint = hatepoint, hero_jobs = "0",
  }
end
ConfigTables.SysMonsterMainVo["10101"] = SampleBattleMonster("Sample Wave Creep", 1, 1, 10)
ConfigTables.SysMonsterMainVo["10102"] = SampleBattleMonster("Sample Wave Elite", 2, 1.3, 20)
ConfigTables.SysMonsterMainVo["20101"] = SampleBattleMonster("Sample Wave Boss", 5, 2, 100)
-- The AI tests' units (42xx): a boss with a warned skill and a warned aimed
-- skill, and a caster with three initiative skills in list order.
do
  local boss = SampleBattleMonster("Sample Warning Boss", 5, 2, 100)
  boss.skill_id = "4201,4202"
  ConfigTables.SysMonsterMainVo["4201"] = boss
  local caster = SampleBattleMonster("Sample Caster", 2, 1, 20)
  caster.skill_id = "4203,4204,4205"
  ConfigTables.SysMonsterMainVo["4202"] = caster
end

-- The senses tests' unit (41xx): a creep with the skill 4101.
do
  local mender = SampleBattleMonster("Sample Mender", 1, 1, 10)
  mender.skill_id = "4101"
  ConfigTables.SysMonsterMainVo["4101"] = mender
end

-- Experience a hero of quality q needs for level L: q * 50 * L * (L - 1).
ConfigTables.SysHeroExpVo = {}
for level = 1, 100 do
  local base = 50 * level * (level - 1)
  ConfigTables.SysHeroExpVo[tostring(level)] = {
    count_1 = base, count_2 = 2 * base, count_3 = 3 * base, count_4 = 4 * base, count_5 = 5 * base,
  }
end

-- Experience the player needs for summoner level L: 200 * (L - 1).
ConfigTables.SysSummonersLevelVo = {}
for level = 1, 100 do
  ConfigTables.SysSummonersLevelVo[tostring(level)] = { experience_count = 200 * (level - 1) }
end

-- Factors of game functions by row id: "223" the seconds between two battle voices of the player's hero.
ConfigTables.SysFunctionCoefficientVo = ConfigTables.SysFunctionCoefficientVo or {}
ConfigTables.SysFunctionCoefficientVo["223"] = { value = 8 }
