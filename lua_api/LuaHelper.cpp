/*
 * Joins the C++ battle code and Lua in both directions. The data, check and round calls go to Lua
 * through Util::CallMethod, which takes a module name, a function name and the arguments as
 * Variants; where an answer is wanted, LuaCallResult turns the result into a table, a number or a
 * flag. The other methods act on the game itself: they play effects, find or select a target, or
 * drop cached message listeners. No state is kept here, and managers are looked up on every call.
 */
#include "lua_api/LuaHelper.h"

#include "actions/ActionManager.h"
#include "actions/PlayModelEffectAction.h"
#include "battle/MapManager.h"
#include "core/facade/AppFacade.h"
#include "engine/lua/LuaTable.h"
#include "lua_host/CBattleMessageManager.h"
#include "lua_host/CGameMessageManager.h"
#include "lua_host/CUIMessageManager.h"
#include "lua_host/CWebMessageManager.h"
#include "lua_host/LuaManager.h"
#include "lua_host/LuaCallResult.h"
#include "lua_host/Util.h"
#include "scene_control/PlayerControlMgr.h"
#include "units/Entity.h"
#include "units/FindTargetHelper.h"
#include "units/TargetTag.h"

namespace OmbrelScript {

namespace Battle = OmbrelClient::Battle;
namespace Character = OmbrelClient::Character;
using OmbrelClient::Framework::AppFacade;
using OmbrelClient::Framework::LuaCallResult;

engine::Ref<OmbrelScript::LuaManager> LuaHelper::GetLuaManager() {
  return AppFacade::Instance().GetManager<OmbrelScript::LuaManager>();
}

// Asks for a whole table by name, where GetLuaDataById asks for one item of it. Module and
// function names are plain strings, so the compiler does not notice when the Lua side renames one.
std::shared_ptr<engine::lua::LuaTable> LuaHelper::GetLuaData(const std::string& dataName) {
  return LuaCallResult::Table(OmbrelScript::Util::CallMethod("DataManager", "GetTable", {engine::Variant(dataName)}));
}

// Covers the web, game, battle and UI message facades. Another facade that caches listeners would
// need its own line here, or its listeners would outlive this call.
void LuaHelper::RemoveAllCachedListenMessage() {
  OmbrelScript::CWebMessageManager::RemoveAllCachedListenMessage();
  OmbrelScript::CGameMessageManager::RemoveAllCachedListenMessage();
  OmbrelScript::CBattleMessageManager::RemoveAllCachedListenMessage();
  OmbrelScript::CUIMessageManager::RemoveAllCachedListenMessage();
}

std::shared_ptr<engine::lua::LuaTable> LuaHelper::GetLuaDataById(const std::string& dataName,
                                                                  const std::string& dataId) {
  return LuaCallResult::Table(
      OmbrelScript::Util::CallMethod("DataManager", "GetItem", {engine::Variant(dataName), engine::Variant(dataId)}));
}

std::shared_ptr<engine::lua::LuaTable> LuaHelper::GetHeroAttr(int32_t hero_id, int32_t playerType,
                                                               const std::string& npc_id) {
  // The arguments are passed by position, so this order has to match the parameters of the Lua
  // function.
  return LuaCallResult::Table(OmbrelScript::Util::CallMethod(
      "HeroDataTool", "GetHeroAttr", {engine::Variant(hero_id), engine::Variant(playerType), engine::Variant(npc_id)}));
}

std::shared_ptr<engine::lua::LuaTable> LuaHelper::GetMonsterAttr(const std::string& npc_id) {
  return LuaCallResult::Table(OmbrelScript::Util::CallMethod("HeroDataTool", "GetMonsterAttr", {engine::Variant(npc_id)}));
}

float LuaHelper::GetSpecialDamageRatio(const engine::Ref<Character::Entity>& target,
                                      const engine::Ref<Character::Entity>& casterUnit) {
  // Asked once per damage record: without Lua the answer is the empty call's,
  // without building the call.
  if (!OmbrelScript::Util::Manager()) return LuaCallResult::Float({});
  // The target goes first, then the caster. Both have the same type, so a swap would compile and
  // ask for the ratio the wrong way round.
  return LuaCallResult::Float(OmbrelScript::Util::CallMethod("LevelManager", "GetSpecialDamageRatio",
                                                            {engine::Variant(target), engine::Variant(casterUnit)}));
}

bool LuaHelper::CheckLevelPassed(const std::string& sceneId) {
  return LuaCallResult::Flag(OmbrelScript::Util::CallMethod("LevelManager", "CheckLevelPassed", {engine::Variant(sceneId)}));
}

// The Lua function has another name than this method: look for CheckGameLimit in GameLimitDataTool
// when following the call.
bool LuaHelper::CheckSkillLimit(const std::string& limitid, int32_t jinjie_level) {
  return LuaCallResult::Flag(OmbrelScript::Util::CallMethod("GameLimitDataTool", "CheckGameLimit",
                                                           {engine::Variant(limitid), engine::Variant(jinjie_level)}));
}

// The result of the call is dropped, so the caller does not learn from here whether Lua handled
// it. The same holds for PassRound.
void LuaHelper::EndBattle(bool isPass, const std::string& text) {
  OmbrelScript::Util::CallMethod("BattleManager", "EndBattle", {engine::Variant(isPass), engine::Variant(text)});
}

void LuaHelper::PassRound(bool isPass, const std::string& text) {
  OmbrelScript::Util::CallMethod("BattleManager", "PassRound", {engine::Variant(isPass), engine::Variant(text)});
}

void LuaHelper::ActionStartHighEffect() {
  // The list of heroes comes from the map manager, but the single hero comes from
  // PlayerControlMgr.
  Character::ActionManager::StartHighEffect("shock", 1, Battle::MapManager::Instance()->GetPlayers(),
                                            Character::PlayerControlMgr::Instance()->GetPlayer(), std::nullopt,
                                            nullptr, true);
}

engine::Ref<Character::Entity> LuaHelper::findClosestTargetByDefault(const engine::Ref<Character::Entity>& hero) {
  // Has to come before the search, which reads the hero's position.
  if (!hero) return nullptr;
  constexpr int32_t kHostile = 2, kWholeMap = 5;
  // The search is centred on the hero's own position, and its side, target tag and range are fixed
  // here, so a script chooses nothing but the hero.
  return OmbrelClient::Utils::FindTargetHelper::findClosestTarget(
      hero, hero->transform()->position(), kHostile, static_cast<int32_t>(Character::TargetTag::BossAndMonster),
      kWholeMap, 0, 0);
}

void LuaHelper::SetSelectedTarget(const engine::Ref<Character::Entity>& e, bool manual) {
  // A null target is passed on as it is, with no test here.
  Character::PlayerControlMgr::Instance()->SetSelectedTarget(e, manual);
}

void LuaHelper::FollowObj(const engine::Ref<engine::GameObject>& target, const engine::Ref<engine::GameObject>& follow,
                          const engine::Vector3& offset) {
  auto action = Character::BaseAction::CreateAction<Character::PlayModelEffectAction>();
  // FollowEffect takes the follower first, the reverse of this method's own order. Both are game
  // objects, so the compiler would not catch a mix-up.
  action->FollowEffect(follow, target, offset);
}

}  // namespace OmbrelScript
