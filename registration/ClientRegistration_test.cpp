#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/TypeRegistry.h"
#include "engine/lua/LuaState.h"
#include "lua_host/LuaBindingManager.h"
#include "registration/ClientRegistration.h"

namespace OmbrelClient {
namespace {

// One type of each folder reaches the type registry, and one Lua class of
// each folder that has some reaches the states the Lua host makes.
TEST(ClientRegistration, EveryFolderRegistersItsTypesAndTheLuaHostGetsEveryFoldersLuaClasses) {
  // Engines starting on several threads at once register once between them.
  std::vector<std::thread> starts;
  for (int i = 0; i < 4; ++i) starts.emplace_back([] { RegisterClient(); });
  for (auto& t : starts) t.join();
  RegisterClient();

  const struct {
    const char* folder;
    const char* type;
  } types[] = {
      {"core", "OmbrelClient.Framework.Main"},
      {"lua_host", "OmbrelScript.LuaManager"},
      {"resources", "OmbrelClient.Resource.ResourceManager"},
      {"units", "OmbrelClient.Character.Entity"},
      {"config_data", "SkillInfo"},
      {"skills", "SpellMono"},
      {"battle", "OmbrelClient.Battle.BattleInfo"},
      {"scene_control", "OmbrelTools.EffectSpeedWrapper"},
      {"lua_api", "OmbrelScript.LuaPanel"},
      {"ui", "OmbrelClient.Framework.ViewRoot"},
      {"audio", "OmbrelClient.Framework.AudioManager"},
  };
  for (auto& t : types) {
    SCOPED_TRACE(t.folder);
    EXPECT_TRUE(engine::TypeRegistry::FindByName(t.type)) << t.type;
  }

  ASSERT_EQ(OmbrelScript::LuaBindingManager::clientLuaTypes, &RegisterClientLuaTypes);
  engine::lua::LuaState lua;
  lua.Register(OmbrelScript::LuaBindingManager::clientLuaTypes);
  const struct {
    const char* folder;
    const char* check;
  } classes[] = {
      {"core", "return type(OmbrelClient.Framework.Main.GetTestPlayer)"},
      {"lua_host", "return type(OmbrelScript.Util.md5)"},
      {"resources", "return type(OmbrelClient.Resource.ResourceManager.GetInstance)"},
      {"scene_control", "return type(OmbrelQualitySetting.InitLevel)"},
  };
  for (auto& c : classes) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(lua.DoString(c.check).at(0).str(), "function") << c.check;
  }
}

// The list keeps the folders' order (core first, debug last), so that a
// folder's registration may rely on the folders before it.
TEST(ClientRegistration, FoldersAreListedInFolderOrder) {
  const std::vector<std::string> order = {"core",   "lua_host",      "config_data", "resources", "units", "actions",
                                          "effects", "skills",       "ai",          "battle",    "scene_control",
                                          "lua_api", "ui",           "net",         "audio",     "debug"};
  size_t previous = 0;
  for (auto& f : ClientFolders()) {
    SCOPED_TRACE(std::string(f.folder));
    auto at = std::find(order.begin(), order.end(), f.folder);
    ASSERT_NE(at, order.end()) << "not a client folder";
    size_t index = static_cast<size_t>(at - order.begin());
    EXPECT_GE(index, previous);
    previous = index;
    EXPECT_TRUE(f.types || f.luaTypes) << "a listed folder registers something";
  }
}

}  // namespace
}  // namespace OmbrelClient
