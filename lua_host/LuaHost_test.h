#pragma once
// Test fixture of the Lua host: a world with the root object "GlobalObject",
// a Lua panel manager, the LuaManager registered with the facade, and a temp
// folder of Lua sources that the loader reads in source mode.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "core/facade/AppFacade.h"
#include "core/log/ClientLogger.h"
#include "engine/base/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"
#include "lua_api/LuaPanel.h"
#include "lua_host/LuaBindingManager.h"
#include "lua_host/LuaLoader.h"
#include "lua_host/LuaManager.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelScript::test {

class LuaHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClientLogger::Level() = ClientLogger::LogLevel::Info;
    dir = engine::test::World::TempDir("luahost");
    LuaLoader::sourceFolder() = dir;
    engine::GameObject::Create("GlobalObject");
    panels = engine::GameObject::Create("LuaPanels");
    panels->AddComponent<OmbrelClient::Framework::LuaPanelManager>();
    lua = OmbrelClient::Framework::AppFacade::Instance().AddManager<LuaManager>();
  }
  void TearDown() override {
    if (lua) lua->Close();
    OmbrelClient::Framework::AppFacade::Instance().RemoveManager<LuaManager>();
    std::filesystem::remove_all(dir);
  }

  // Writes a Lua source below the temp folder.
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::path p = std::filesystem::path(dir) / relative;
    std::filesystem::create_directories(p.parent_path());
    engine::FileSystem::WriteAllText(p.string(), text);
  }
  // Starts Lua; true when the completion action ran (it runs again at every reload).
  bool Start() {
    int before = completions;
    lua->StartLua([this] { ++completions; });
    return completions == before + 1;
  }
  LuaBindingManager& lbm() { return *lua->lbm; }
  engine::Variant Eval(const std::string& expression) {
    auto r = lua->DoString("return " + expression);
    return r.empty() ? engine::Variant() : r[0];
  }
  // Error entries in order.
  std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (auto& e : world.log().entries())
      if (e.type == engine::LogType::Error) out.push_back(e.message);
    return out;
  }

  OmbrelClient::test::ClientWorld world;  // the client's statics start and end fresh
  std::string dir;
  engine::Ref<engine::GameObject> panels;
  engine::Ref<LuaManager> lua;
  int completions = 0;
};

}  // namespace OmbrelScript::test
