/*
 * Describes the core types to the engine's type registry: names, base types, serialised fields and
 * callable messages. Records come before the types that contain them and bases before the types
 * derived from them, with the bus and settings types registered through their own functions in
 * between. The texts are lookup keys for stored data and for SendMessage, so renaming a C++ member
 * does not require changing its text, but changing the text breaks whatever refers to it.
 */
#include "core/Registration.h"
#include "core/SettingsTypes.h"
#include "core/UtilsTypes.h"
#include "core/bus/BusTypes.h"
#include "core/startup/AppInitManager.h"
#include "core/startup/Main.h"
#include "core/startup/WebManager.h"
#include "core/tasks/ThreadManager.h"
#include "engine/base/TypeRegistry.h"

namespace OmbrelClient {

using engine::TypeRegistry;
using namespace OmbrelClient::Framework;

void RegisterCoreTypes() {
  RegisterUtilsTypes();
  // The Lua bindings take over this field list through ReflectedFields, so a field added here also
  // becomes visible to scripts.
  TypeRegistry::Class<WebInfo>("OmbrelClient.Framework.WebInfo")
      .Field("serverIP", &WebInfo::serverIP)
      .Field("serverPort", &WebInfo::serverPort)
      .Field("groupBase", &WebInfo::groupBase)
      .Field("bundleName", &WebInfo::bundleName)
      .Field("rootUrl", &WebInfo::rootUrl)
      .Field("updateMode", &WebInfo::updateMode)
      .Field("tarVersion", &WebInfo::tarVersion)
      .Field("webUrlType", &WebInfo::webUrlType)
      .Field("webUrl", &WebInfo::webUrl)
      .Field("PackageType", &WebInfo::PackageType);
  TypeRegistry::Class<DebugInfo>("OmbrelClient.Framework.DebugInfo")
      .Field("multiTouchEnable", &DebugInfo::multiTouchEnable)
      .Field("isShowGuide", &DebugInfo::isShowGuide)
      .Field("isShowFPS", &DebugInfo::isShowFPS)
      .Field("isShowMem", &DebugInfo::isShowMem)
      .Field("isShowLog", &DebugInfo::isShowLog)
      .Field("logLevel", &DebugInfo::logLevel);
  TypeRegistry::Class<Main::PlayerInfo>("OmbrelClient.Framework.Main.PlayerInfo")
      .Field("playerId", &Main::PlayerInfo::playerId)
      .Field("herolist", &Main::PlayerInfo::herolist)
      .Field("sceneId", &Main::PlayerInfo::sceneId)
      .Field("addBuffToSelf", &Main::PlayerInfo::addBuffToSelf)
      .Field("addHighEffToSelf", &Main::PlayerInfo::addHighEffToSelf)
      .Field("addBuffToTarget", &Main::PlayerInfo::addBuffToTarget)
      .Field("addHighEffToTarget", &Main::PlayerInfo::addHighEffToTarget);
  TypeRegistry::Class<Main::EnemyInfo>("OmbrelClient.Framework.Main.EnemyInfo")
      .Field("robotId", &Main::EnemyInfo::robotId)
      .Field("playerId", &Main::EnemyInfo::playerId)
      .Field("herolist", &Main::EnemyInfo::herolist);
  // Holds a PlayerInfo and an EnemyInfo by value, both registered above; a new nested record needs
  // its own registration as well.
  TypeRegistry::Class<Main::TestInfo>("OmbrelClient.Framework.Main.TestInfo")
      .Field("isTestMode", &Main::TestInfo::isTestMode)
      .Field("battleMode", &Main::TestInfo::battleMode)
      .Field("playerInfo", &Main::TestInfo::playerInfo)
      .Field("enemyInfo", &Main::TestInfo::enemyInfo);
  TypeRegistry::Class<Main::SkillInfo>("OmbrelClient.Framework.Main.SkillInfo")
      .Field("caster", &Main::SkillInfo::caster)
      .Field("skillId", &Main::SkillInfo::skillId);
  TypeRegistry::Class<Main::LogInfo>("OmbrelClient.Framework.Main.LogInfo")
      .Field("isDebugMode", &Main::LogInfo::isDebugMode)
      .Field("debugMode", &Main::LogInfo::debugMode)
      .Field("skillInfo", &Main::LogInfo::skillInfo);
  // The two messages are the targets of AppInitManager::Restart and Reload, which send them by
  // these texts.
  TypeRegistry::Class<Main, engine::Behaviour>("OmbrelClient.Framework.Main")
      .Field("LoadFromBundle", &Main::LoadFromBundle)
      .Field("webInfo", &Main::webInfo)
      .Field("debugInfo", &Main::debugInfo)
      .Field("testInfo", &Main::testInfo)
      .Field("logInfo", &Main::logInfo)
      .Message("Restart_Main", &Main::Restart_Main)
      .Message("Reload_Main", &Main::Reload_Main);
  TypeRegistry::Class<Base, engine::Behaviour>("OmbrelClient.Framework.Base");
  // Must stay ahead of RegisterBusTypes, whose MobaMessageManager and ServerTime name Manager as
  // their base.
  TypeRegistry::Class<Manager, Base>("OmbrelClient.Framework.Manager");
  RegisterBusTypes();
  RegisterSettingsTypes();
  // No fields are listed for these managers, so their members are not filled from scene or
  // template data.
  TypeRegistry::Class<AppInitManager, Manager>("OmbrelClient.Framework.AppInitManager");
  TypeRegistry::Class<WebManager, Manager>("OmbrelClient.Framework.WebManager");
  TypeRegistry::Class<ThreadManager, Manager>("OmbrelClient.Framework.ThreadManager");
}

}  // namespace OmbrelClient
