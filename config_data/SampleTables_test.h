#pragma once
// Test fixture of the configuration data: the Lua host running the sample
// game's scripts (sample/bundles, in source mode from a temp copy), so that
// records and queries read the sample's "Sys...Vo" tables through the Lua
// module "DataManager" as the client does. Rows can be added or changed in
// the running state through ConfigTables.<table>[key].
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/facade/AppFacade.h"
#include "core/log/ClientLogger.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"
#include "lua_api/LuaPanel.h"
#include "lua_host/LuaLoader.h"
#include "lua_host/LuaManager.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Core::Model::test {

class SampleTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    ClientLogger::Level() = ClientLogger::LogLevel::Info;
    dir = engine::test::World::TempDir("configtables");
    const fs::path bundles = fs::path(engine::test::World::SourceDir()) / "sample/bundles";
    for (auto& e : fs::directory_iterator(bundles / "lua.assetbundle")) fs::copy(e.path(), fs::path(dir) / e.path().filename());
    fs::create_directories(fs::path(dir) / "Model");
    for (auto& e : fs::directory_iterator(bundles / "model.assetbundle"))
      fs::copy(e.path(), fs::path(dir) / "Model" / e.path().filename());
    OmbrelScript::LuaLoader::sourceFolder() = dir;
    engine::GameObject::Create("GlobalObject");
    engine::GameObject::Create("LuaPanels")->AddComponent<Framework::LuaPanelManager>();
    lua = Framework::AppFacade::Instance().AddManager<OmbrelScript::LuaManager>();
    bool started = false;
    lua->StartLua([&] { started = true; });
    ASSERT_TRUE(started);
    world.log().Clear();
  }
  void TearDown() override {
    if (lua) lua->Close();
    Framework::AppFacade::Instance().RemoveManager<OmbrelScript::LuaManager>();
    std::filesystem::remove_all(dir);
  }

  // Runs Lua text in the running state.
  void Lua(const std::string& code) { lua->DoString(code); }
  size_t Errors(std::string_view text) { return world.log().Count(text, static_cast<int>(engine::LogType::Error)); }

  OmbrelClient::test::ClientWorld world;
  std::string dir;
  engine::Ref<OmbrelScript::LuaManager> lua;
};

}  // namespace OmbrelClient::Core::Model::test
