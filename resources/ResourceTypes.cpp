/*
 * Binds C++ classes to the string names the engine's type registry knows them by, most of them
 * with the base class they are registered under. It also connects two subsystems: the Lua loader
 * is handed functions of the resource manager and calls them through that registration.
 */
#include "engine/base/TypeRegistry.h"
#include "engine/pool/SpawnPool.h"
#include "lua_host/LuaLoader.h"
#include "resources/DownloadManager.h"
#include "resources/GameStats.h"
#include "resources/PoolRoot.h"
#include "resources/Registration.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceSpawner.h"
#include "resources/VersionManager.h"

namespace OmbrelClient::Resource {

// Registers the resource subsystem's component types, and gives the Lua
// loader the resource manager's Lua bundle operations for bundle mode.
void RegisterResourcesTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Class<ResourceManager, OmbrelClient::Framework::Manager>("OmbrelClient.Resource.ResourceManager");
  TypeRegistry::Class<OmbrelClient::Framework::VersionManager, OmbrelClient::Framework::Manager>(
      "OmbrelClient.Framework.VersionManager");
  TypeRegistry::Class<OmbrelClient::Framework::DownloadManager, OmbrelClient::Framework::Manager>(
      "OmbrelClient.Framework.DownloadManager");
  engine::pool::SpawnPool::RegisterTypes();
  TypeRegistry::Class<PoolRoot, engine::Behaviour>("OmbrelClient.Resource.PoolRoot");
  TypeRegistry::Class<GameStats, engine::Behaviour>("OmbrelClient.Resource.GameStats");
  // Registered without a base class, as plain data; each field is bound by name to its member
  // pointer, so renaming a member leaves the registered name unchanged.
  TypeRegistry::Class<PrefabData>("OmbrelClient.Resource.PrefabData")
      .Field("name", &PrefabData::name)
      .Field("path", &PrefabData::path)
      .Field("json", &PrefabData::json);
  OmbrelScript::LuaLoader::RegisterBundleSource({&ResourceManager::LoadLuaBundleRef, &ResourceManager::LoadLuaBundle});
}

}  // namespace OmbrelClient::Resource
