/*
 * Holds the table of folders and walks it in two separate passes. RegisterClient runs the type
 * functions once per process and stores RegisterClientLuaTypes as a hook in LuaBindingManager; the
 * Lua functions run only when that hook is called with a registry.
 */
#include "registration/ClientRegistration.h"

#include <mutex>

#include "actions/Registration.h"
#include "ai/Registration.h"
#include "audio/Registration.h"
#include "battle/Registration.h"
#include "config_data/Registration.h"
#include "core/Registration.h"
#include "effects/Registration.h"
#include "lua_api/Registration.h"
#include "lua_host/LuaBindingManager.h"
#include "lua_host/Registration.h"
#include "net/Registration.h"
#include "resources/Registration.h"
#include "scene_control/Registration.h"
#include "skills/Registration.h"
#include "ui/Registration.h"
#include "units/Registration.h"

namespace OmbrelClient {

const std::vector<FolderRegistration>& ClientFolders() {
  // Row order is the call order of both passes, so a row must stay below the folders its
  // registration relies on. The static table is built once and lives on, which keeps the returned
  // reference valid.
  static const std::vector<FolderRegistration> folders = {
      {"core", &RegisterCoreTypes, &RegisterCoreLuaTypes},
      {"lua_host", &OmbrelScript::RegisterLuaHostTypes, &OmbrelScript::RegisterLuaHostLuaTypes},
      {"config_data", &Core::Model::RegisterConfigDataTypes, nullptr},
      {"resources", &Resource::RegisterResourcesTypes, &Resource::RegisterResourcesLuaTypes},
      {"units", &Character::RegisterUnitsTypes, &Character::RegisterUnitsLuaTypes},
      {"actions", &Character::RegisterActionsTypes, nullptr},
      {"effects", &Character::RegisterEffectsTypes, nullptr},
      {"skills", &RegisterSkillsTypes, nullptr},
      {"ai", &RegisterAiTypes, nullptr},
      {"battle", &Battle::RegisterBattleTypes, nullptr},
      {"scene_control", &RegisterSceneControlTypes, &RegisterSceneControlLuaTypes},
      {"lua_api", &Framework::RegisterLuaApiTypes, &Framework::RegisterLuaApiLuaTypes},
      {"ui", &Framework::RegisterUiTypes, &Framework::RegisterUiLuaTypes},
      {"net", &Net::RegisterNetTypes, &Net::RegisterNetLuaTypes},
      {"audio", &Framework::RegisterAudioTypes, nullptr},
  };
  return folders;
}

void RegisterClient() {
  // Once for the process: the registries are shared by every engine, which may start on several threads at once.
  static std::once_flag once;
  // Concurrent callers wait here until the lambda has finished, so none goes on with a half-filled
  // registry. If a type function throws, the flag stays unset and the next call starts again from
  // the first folder.
  std::call_once(once, [] {
    OmbrelScript::LuaBindingManager::clientLuaTypes = &RegisterClientLuaTypes;
    for (auto& f : ClientFolders())
      if (f.types) f.types();
  });
}

void RegisterClientLuaTypes(engine::lua::Registry& r) {
  // There is no once guard here, since each registry passed in needs the full set of classes; rows
  // with a null luaTypes, such as "config_data", are passed over.
  for (auto& f : ClientFolders())
    if (f.luaTypes) f.luaTypes(r);
}

}  // namespace OmbrelClient
