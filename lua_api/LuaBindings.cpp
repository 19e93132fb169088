/*
 * Fills the Lua registry with the classes, fields and static methods that scripts can use.
 * RegisterLuaApiLuaTypes is the way in: it registers LuaHelper, then the battle facades through
 * RegisterBattleFacades, then the two view classes and last the panel types. The strings are the
 * names scripts use, so they are the contract with Lua: a C++ method can be renamed as long as its
 * string stays, and a new method needs its own entry before scripts can call it by name.
 */
#include "core/facade/AppFacade.h"
#include "engine/lua/Registry.h"
#include "lua_api/CBattleManager.h"
#include "lua_api/CGameManager.h"
#include "lua_api/CMapManager.h"
#include "lua_api/CSkill.h"
#include "lua_api/CSkillManager.h"
#include "lua_api/CViewManager.h"
#include "lua_api/LuaHelper.h"
#include "lua_host/ErrorMessages.h"
#include "units/Entity.h"
#include "lua_api/LuaPanel.h"
#include "lua_api/Registration.h"
#include "ui/PanelManager.h"

namespace OmbrelClient::Framework {

namespace {
// The battle facades: static classes with a default constructor each, and the
// skill summary record.
void RegisterBattleFacades(engine::lua::Registry& r) {
  using namespace OmbrelScript;
  // Needed because the skillKey field of CSkill has this type. SkillID is registered with a getter
  // alone, so no way to set it is offered.
  r.Class<SkillDataKey>("SkillDataKey").Property("SkillID", [](const SkillDataKey& k) { return k.SkillID(); });
  // Registered without the OmbrelScript prefix, as the C++ class stands outside that namespace
  // too. The name skilll_icon1, with its three l's, is the one scripts must use.
  r.Class<CSkill>("CSkill")
      .Constructor<>()
      .Field("skillMainId", &CSkill::skillMainId)
      .Field("level", &CSkill::level)
      .Field("skilll_icon1", &CSkill::skilll_icon1)
      .Field("skillName", &CSkill::skillName)
      .Field("skillKey", &CSkill::skillKey);
  r.Class<CBattleManager>("OmbrelScript.CBattleManager").Constructor<>().StaticMethod("StartBattle", &CBattleManager::StartBattle);
  // The entries match the class's public methods one for one. Lua tells capitals apart, so the
  // mixed forms, such as isPlaying beside IsInBattle, have to stay as they are.
  r.Class<CGameManager>("OmbrelScript.CGameManager")
      .Constructor<>()
      .StaticMethod("GetGameState", &CGameManager::GetGameState)
      .StaticMethod("StartGame", &CGameManager::StartGame)
      .StaticMethod("isPausing", &CGameManager::isPausing)
      .StaticMethod("isGameOver", &CGameManager::isGameOver)
      .StaticMethod("isGameStop", &CGameManager::isGameStop)
      .StaticMethod("isGameExit", &CGameManager::isGameExit)
      .StaticMethod("isGameNone", &CGameManager::isGameNone)
      .StaticMethod("isPlaying", &CGameManager::isPlaying)
      .StaticMethod("IsInBattle", &CGameManager::IsInBattle)
      .StaticMethod("isGameAuto", &CGameManager::isGameAuto)
      .StaticMethod("SetGameAuto", &CGameManager::SetGameAuto)
      .StaticMethod("SetGameSpeed", &CGameManager::SetGameSpeed)
      .StaticMethod("GetGameSpeed", &CGameManager::GetGameSpeed)
      .StaticMethod("GameExit_Immediately", &CGameManager::GameExit_Immediately)
      .StaticMethod("AddHalo", &CGameManager::AddHalo)
      .StaticMethod("GetCurrentWave", &CGameManager::GetCurrentWave)
      .StaticMethod("GetDamage", &CGameManager::GetDamage)
      .StaticMethod("GetSkill", &CGameManager::GetSkill);
  using Units = CMapManager::Units;
  // GetPlayers is registered twice under one name. Its address alone would be ambiguous, so each
  // cast picks an overload: the one without an argument lists the player side's heroes, the one
  // with a flag lists those of every side.
  r.Class<CMapManager>("OmbrelScript.CMapManager")
      .Constructor<>()
      .StaticMethod("SingletonCreate", &CMapManager::SingletonCreate)
      .StaticMethod("SingletonDestroy", &CMapManager::SingletonDestroy)
      .StaticMethod("GetPlayer", &CMapManager::GetPlayer)
      .StaticMethod("GetPlayers", static_cast<Units (*)()>(&CMapManager::GetPlayers))
      .StaticMethod("GetPlayers", static_cast<Units (*)(bool)>(&CMapManager::GetPlayers))
      .StaticMethod("GetBLPlayers", &CMapManager::GetBLPlayers)
      .StaticMethod("GetMapEntity", &CMapManager::GetMapEntity)
      .StaticMethod("GetUnit", &CMapManager::GetUnit)
      .StaticMethod("SpawnUIToObject", &CMapManager::SpawnUIToObject)
      .StaticMethod("SpawnEffect", &CMapManager::SpawnEffect)
      .StaticMethod("DespawnEffect", &CMapManager::DespawnEffect)
      .StaticMethod("GetPlayerInitiativeSkills", &CMapManager::GetPlayerInitiativeSkills)
      .StaticMethod("GetSkillById", &CMapManager::GetSkillById);
  // The first two entries lead to the same code as their namesakes in CMapManager, so a change
  // there shows under both classes.
  r.Class<CSkillManager>("OmbrelScript.CSkillManager")
      .Constructor<>()
      .StaticMethod("GetPlayerInitiativeSkills", &CSkillManager::GetPlayerInitiativeSkills)
      .StaticMethod("GetSkillById", &CSkillManager::GetSkillById)
      .StaticMethod("GetTotalCdTime", &CSkillManager::GetTotalCdTime);
  r.Class<CLevelManager>("OmbrelScript.CLevelManager")
      .Constructor<>()
      .StaticMethod("InitBattlesConfig", &CLevelManager::InitBattlesConfig)
      .StaticMethod("SetEnemyHero", &CLevelManager::SetEnemyHero);
  r.Class<CTestBattleManager>("OmbrelScript.CTestBattleManager")
      .Constructor<>()
      .StaticMethod("SetActorState", &CTestBattleManager::SetActorState);
}

// Lua's LuaHelper.GetPanelManager is bound to this function and not to a method of LuaHelper. The
// manager is looked up on every call, so no reference to it is kept here.
engine::Ref<PanelManager> GetPanelManager() { return AppFacade::Instance().GetManager<PanelManager>(); }
}  // namespace

void RegisterLuaApiLuaTypes(engine::lua::Registry& r) {
  // Registered without a constructor, unlike the battle facades. Only part of LuaHelper is
  // offered: methods that themselves call into Lua, such as EndBattle and GetHeroAttr, are left
  // out.
  r.Class<LuaHelper>("OmbrelScript.LuaHelper")
      .StaticMethod("GetPanelManager", &GetPanelManager)
      .StaticMethod("FollowObj", &LuaHelper::FollowObj)
      .StaticMethod("ActionStartHighEffect", &LuaHelper::ActionStartHighEffect)
      .StaticMethod("findClosestTargetByDefault", &LuaHelper::findClosestTargetByDefault)
      .StaticMethod("SetSelectedTarget", &LuaHelper::SetSelectedTarget);
  RegisterBattleFacades(r);
  r.Class<CViewHelper>("OmbrelScript.CViewHelper")
      .StaticMethod("OpenLuaView", &CViewHelper::OpenLuaView)
      .StaticMethod("CloseLuaView", &CViewHelper::CloseLuaView)
      .StaticMethod("OpenInfoView", &CViewHelper::OpenInfoView);
  using OmbrelScript::CViewManager;
  // FlushViewsInLastScene and CloseAll are offered singly as well as joined in
  // CloseAllWhenRestart. A script that calls the two one by one has to keep that order itself.
  r.Class<CViewManager>("OmbrelScript.CViewManager")
      .StaticMethod("RebuildUI", &CViewManager::RebuildUI)
      .StaticMethod("CloseAllWithoutStatic", &CViewManager::CloseAllWithoutStatic)
      .StaticMethod("CloseAllWhenRestart", &CViewManager::CloseAllWhenRestart)
      .StaticMethod("FlushViewsInLastScene", &CViewManager::FlushViewsInLastScene)
      .StaticMethod("CloseAll", &CViewManager::CloseAll)
      .StaticMethod("GetOpenViewList", &CViewManager::GetOpenViewList)
      .StaticMethod("HasPopView", &CViewManager::HasPopView);
  // The panel types have their own registration function, which adds to the same registry.
  OmbrelScript::RegisterLuaPanelLuaTypes(r);
}

}  // namespace OmbrelClient::Framework
