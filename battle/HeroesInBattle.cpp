/*
 * Builds spawn records from Lua tables. GetPlayerAndHeros walks a hero list and hands each element
 * to GetPlayerByHeroID or GetHeroByHeroID by its team slot; both work out a level from experience
 * and fill the record through the shared Hero helper. GetEntityVo builds monster records on its
 * own, from a positional array. No state is kept between calls, and an absent table yields null,
 * or an empty vector for the hero list.
 */
#include "battle/HeroesInBattle.h"

#include "config_data/HeroDataTool.h"
#include "config_data/RoleDataTool.h"
#include "engine/base/Convert.h"
#include "engine/lua/LuaTable.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Battle {

using Character::CharacterAIType;
using Character::EntityType;
using Character::EntityVo;
using Character::PlayerType;
using Core::Model::HeroDataTool;
using OmbrelScript::Util;

namespace {

bool Present(const HeroesInBattle::LuaTableRef& t) { return t && !t->IsNull(); }

// A Lua value of another type becomes null, which Present then rejects, so one test covers both
// cases.
HeroesInBattle::LuaTableRef AsTable(const engine::Variant& v) {
  return v.is<HeroesInBattle::LuaTableRef>() ? v.as<HeroesInBattle::LuaTableRef>() : nullptr;
}

int64_t Exp(const HeroesInBattle::LuaTableRef& data) { return engine::ToInt64(data->Get("exp").ToDouble()); }

// The fields the player's and the heroes' entries share; level and AI type
// are the caller's.
HeroesInBattle::Vo Hero(const HeroesInBattle::LuaTableRef& data, int32_t level, CharacterAIType ai, int32_t queueIndex,
                        PlayerType type) {
  return std::make_shared<EntityVo>(
      EntityType::Hero, Util::LuaInt(data->Get("id")), Util::LuaString(data->Get("configid")), level,
      Util::LuaInt(data->Get("jinjielevel")), Util::LuaInt(data->Get("juexinglevel")),
      Util::LuaInt(data->Get("sbrefinlevel")), static_cast<int32_t>(ai), type, queueIndex, 0.0f, 0.0f, 0);
}

}  // namespace

std::vector<HeroesInBattle::Vo> HeroesInBattle::GetPlayerAndHeros(const LuaTableRef& hero_data, PlayerType type) {
  std::vector<Vo> out;
  if (!Present(hero_data)) return out;
  const int n = hero_data->Length();
  for (int i = 1; i <= n; ++i) {
    auto element = AsTable(hero_data->Get(i));
    if (!Present(element)) {
      // The null keeps record i - 1 matched to Lua element i, so callers must expect null entries.
      out.push_back(nullptr);
      continue;
    }
    const int32_t slot = Util::LuaInt(element->Get("teamindex"));
    // Slot 1 is the player, at queue index 0; slot 3, for example, becomes a hero at queue index
    // 2.
    out.push_back(slot == 1 ? GetPlayerByHeroID(element, type) : GetHeroByHeroID(element, slot - 1, type));
  }
  return out;
}

HeroesInBattle::Vo HeroesInBattle::GetPlayerByHeroID(const LuaTableRef& data, PlayerType type) {
  if (!Present(data)) return nullptr;
  return Hero(data, Core::Model::RoleDataTool::GetLevel(Exp(data)), CharacterAIType::AI_Player, 0, type);
}

HeroesInBattle::Vo HeroesInBattle::GetHeroByHeroID(const LuaTableRef& data, int32_t queueIndex, PlayerType type) {
  if (!Present(data)) return nullptr;
  const std::string configid = Util::LuaString(data->Get("configid"));
  // The level depends on the quality looked up by configid as well as on experience, whereas the
  // player's level uses experience alone.
  const int32_t level = HeroDataTool::GetHeroLevel(Exp(data), HeroDataTool::GetPinzhi(configid));
  return Hero(data, level, CharacterAIType::AI_Hero, queueIndex, type);
}

HeroesInBattle::Vo HeroesInBattle::GetEntityVo(const LuaTableRef& npc_config, Character::TeamType /*team*/,
                                               int32_t uniqId, int32_t queueIndex) {
  if (!Present(npc_config)) return nullptr;
  // The constructor takes the position index [3] before the AI type [2], so the reads are out of
  // array order.
  auto vo = std::make_shared<EntityVo>(EntityType::Monster, Util::LuaString(npc_config->Get(1)),
                                       Util::LuaInt(npc_config->Get(3)), Util::LuaInt(npc_config->Get(2)),
                                       PlayerType::Me, queueIndex);
  vo->uid = uniqId;
  return vo;
}

}  // namespace OmbrelClient::Battle
