#pragma once
// HeroesInBattle: turns the Lua hero tables of a start table and the monster
// entries of a wave description into spawn records (EntityVo). Stateless,
// static, main thread. An absent table gives null; values of the wrong kind
// raise the Lua value conversions' errors (engine::FormatException,
// engine::InvalidCastException), which BattleManager::InitBattleInfo turns
// into its refusal.
#include <cstdint>
#include <memory>
#include <vector>

#include "units/EntityVo.h"
#include "units/TeamType.h"
#include "units/UnitTypes.h"

namespace engine::lua {
class LuaTable;
}

namespace OmbrelClient::Battle {

class HeroesInBattle {
 public:
  using Vo = std::shared_ptr<Character::EntityVo>;
  using LuaTableRef = std::shared_ptr<engine::lua::LuaTable>;

  // One record per element 1 .. #hero_data, in order: "teamindex" 1 gives the
  // player's entry, any other value v a hero with queue index v - 1. An
  // element that is not a table gives a null record.
  static std::vector<Vo> GetPlayerAndHeros(const LuaTableRef& hero_data, Character::PlayerType type);
  // The player's own entry: hero_id "id", npc_id "configid", level the
  // summoner level of "exp", jinjie "jinjielevel", juexing "juexinglevel",
  // divineRefineLevel "sbrefinlevel", a hero driven by AI_Player, queue index 0.
  static Vo GetPlayerByHeroID(const LuaTableRef& data, Character::PlayerType type);
  // A hero entry: as the player's, but the hero level of "exp" at the row's
  // quality, AI_Hero and the given queue index.
  static Vo GetHeroByHeroID(const LuaTableRef& data, int32_t queueIndex, Character::PlayerType type);
  // A monster entry from [1] npc id, [2] AI type, [3] position index, with
  // player type Me, the queue index and uid = uniqId; the team is not used.
  static Vo GetEntityVo(const LuaTableRef& npc_config, Character::TeamType team, int32_t uniqId, int32_t queueIndex);
};

}  // namespace OmbrelClient::Battle
