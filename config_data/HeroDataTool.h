#pragma once
// HeroDataTool: questions over the hero, monster, hero-experience and skill
// rows, answered without building records: a unit's skills, quality, attack
// speed and hate values, hero levels from experience, the player's heroes and
// the main skills of the other heroes of a side. Static, main thread. A
// missing row is logged as each operation says and gives its default; a row
// text that cannot be read raises ConfigException.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::Core::Model {

class HeroDataTool {
 public:
  // The table of a config id: "player", "player2" and integers 0..9999 are
  // heroes ("SysHeroMainVo"), every other id a monster ("SysMonsterMainVo").
  static const char* UnitTable(const std::string& configid);

  // "skill_id" of the unit's row; "" (logged) when the row is missing.
  static std::string GetSkill_id(const std::string& configid);
  // "pinzhi" (quality) of the unit's row; 0 for an absent id or a missing row (logged).
  static int32_t GetPinzhi(const std::string& configid);
  // "skill_trigger" of the skill's row; 0 when missing.
  static int32_t GetEffect_pos_type(const std::string& skillId);
  // "count_<pinzhi>" of the "SysHeroExpVo" row of the level (capped at 100);
  // 0 for a quality outside 1..5 or a missing row.
  static int32_t GetHeroLevelNeedExp(int32_t level, int32_t pinzhi);
  static int32_t GetExp(const std::string& configid, int32_t level);
  // The level whose need the experience reaches but not the next one's; 1 for
  // no experience or none matching, 100 at or above the need of level 100.
  static int32_t GetHeroLevel(int64_t exp, int32_t pinzhi);
  // The tables of the hero and monster rows.
  static constexpr const char* kHero = "SysHeroMainVo";
  static constexpr const char* kMonster = "SysMonsterMainVo";

  // "atk_speed" of the unit's hero or monster row by its npc id; -1 (logged)
  // for another kind of unit or a missing row. Defined with the units
  // (units/UnitRecords.cpp).
  static float GetConfigAttackSpeed(const engine::Ref<Character::Entity>& entity);
  // "hate_coefficient" of the monster row (isNPC) or hero row; 0 (logged) when missing.
  static float GetHateFactor(const std::string& configid, bool isNPC);
  // "monster_hatepoint" / "hero_hatepoint"; 0 (logged) when missing.
  static int32_t GetHatePoint(const std::string& configid, bool isNPC);
  // The config ids of the player's heroes in the role data's "skill_order";
  // without one, the current battle's own heroes (empty slots left out).
  // This and UpdataMainSkill read the current battle and are defined with it
  // (battle/BattleRecords.cpp).
  static std::vector<std::string> GetHeroList();
  // The first skill id of every hero of the side (LM 0: the player's heroes,
  // any other side: the battle's enemy heroes) other than the player; none
  // without a player.
  static std::optional<std::vector<std::string>> UpdataMainSkill(const engine::Ref<Character::Entity>& player,
                                                                 int32_t type);

  // Level from experience over a need function (level -> experience).
  template <class Need>
  static int32_t LevelFromExp(int64_t exp, Need need);
};

template <class Need>
int32_t HeroDataTool::LevelFromExp(int64_t exp, Need need) {
  if (exp == 0) return 1;
  if (exp >= static_cast<int64_t>(need(100))) return 100;
  int64_t low = 0;  // the need of level 0
  for (int32_t level = 0; level < 100; ++level) {
    const int64_t high = need(level + 1);
    if (low <= exp && exp < high) return level;
    low = high;
  }
  return 1;
}

}  // namespace OmbrelClient::Core::Model
