/*
 * Runs Lua scripts against the registered resource types and checks both their results and the
 * files left on disk. Each test builds its own LuaState, registers the types, passes paths in as
 * Lua globals through SetField and then calls Q7QFileUtil members by name. One test covers
 * ordinary use; the other covers refusal of paths outside the client's folders, then similar calls
 * inside them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/lua/LuaState.h"
#include "engine/test/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"
#include "resources/ClientFolders_test.h"
#include "resources/Q7QFileUtil.h"
#include "resources/Registration.h"

namespace OmbrelClient::Resource {
namespace {

// The client's folders inside a temporary folder.
class ResourcesLua : public ::testing::Test {
 protected:
  engine::test::World world;
  engine::TempFolder tmp{"res-lua"};
  // GoogleTest calls this before each test body, so the folders are configured before a test first
  // asks for DataPath().
  void SetUp() override {
    test::ConfigureClientFolders(tmp);
  }
};

TEST_F(ResourcesLua, FileUtilitiesFromLua) {
  engine::lua::LuaState state;
  state.Register(&RegisterResourcesLuaTypes);
  const std::string dir = Utils::Q7QFileUtil::DataPath() + "res-lua";
  std::filesystem::create_directories(dir);
  // The explicit length 3 keeps the bytes after the null; built from the bare literal, the string
  // would stop at "x".
  std::ofstream(std::filesystem::path(dir) / "a.txt", std::ios::binary) << std::string("x\0y", 3);
  state.SetField("dir", engine::Variant(dir));
  auto r = state.DoString(R"(
    local U = OmbrelClient.Utils.Q7QFileUtil
    local ok, bytes = U.readFile(dir .. "/a.txt")
    return U.NormalizePath("a\\b\\c"), ok, #bytes, U.GetFileNameFromPath("x/y/z.lua")
  )");
  // Stops the test here on a wrong count, since the lines below index r[0] to r[3].
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].ToString(), "a/b/c");
  EXPECT_TRUE(r[1].as<bool>());
  EXPECT_EQ(r[2].ToDouble(), 3.0) << "bytes with an embedded zero";
  EXPECT_EQ(r[3].ToString(), "x/y/z") << "the path without its extension";
}

// Every Q7QFileUtil member that takes a path refuses, from Lua, one that
// leads out of the client's data and content folders, before touching a file.
TEST_F(ResourcesLua, FilePathsFromLuaStayInTheClientFolders) {
  engine::lua::LuaState state;
  state.Register(&RegisterResourcesLuaTypes);
  const std::string outside = tmp / "outside";
  std::filesystem::create_directories(outside);
  const std::string victim = outside + "/victim.txt";
  std::ofstream(victim) << "keep";
  state.SetField("abs", engine::Variant(outside + "/new.txt"));
  state.SetField("victim", engine::Variant(victim));
  state.SetField("dir", engine::Variant(outside));
  // substr(1) drops the leading slash so the absolute path can follow the climb: /tmp/t/outside
  // becomes "../" eight times, then tmp/t/outside/new.txt. Surplus ".." steps at the file system
  // root stay at the root.
  state.SetField("up", engine::Variant("../../../../../../../../" + outside.substr(1) + "/new.txt"));
  state.SetField("inside", engine::Variant(Utils::Q7QFileUtil::DataPath() + "inside.txt"));
  const char* calls[] = {
      "U.readFile(victim)",
      "U.write2File(abs, 'x')",
      "U.copy2File(victim, inside)",
      "U.copy2File(inside, abs)",
      "U.copy2Directory(dir, dir .. '/copy', '')",
      "U.CopyFile(victim, inside)",
      "U.DeleteFile(victim)",
      "U.CreateDirectory(dir .. '/made')",
      "U.CreateDirectoryForFilePath(dir .. '/made/f.txt')",
      "U.GetFileInfosByExts(dir, nil, true)",
      "U.GetFileInfosByName(dir, 'victim', true)",
      "U.ReadFileFromPersistantDataPath(up)",
      "U.ReadFileFromStreamingAssetPath(up)",
      "U.ReadBytesFromAssetsPath(up)",
      "U.ReadStringFromAssetsPath(up)",
      "U.WriteStringInPersistantDataPath(up, 'x')",
      "U.WriteStringInStreammingAssetsPath(up, 'x')",
      "U.GetFileExistInPersistantDataPath(up)",
      "U.GetFileExistInStreamingAssetsPath(up)",
  };
  for (const char* call : calls) {
    SCOPED_TRACE(call);
    try {
      state.DoString(std::string("local U = OmbrelClient.Utils.Q7QFileUtil\n") + call);
      ADD_FAILURE() << "allowed";
    } catch (const std::exception& e) {
      // Matching the guard's message keeps an unrelated script error, such as a misspelt member
      // name, from counting as a refusal.
      EXPECT_NE(std::string(e.what()).find("outside the client's data and content folders"), std::string::npos)
          << e.what();
    }
  }
  EXPECT_EQ(engine::FileSystem::ReadAllText(victim), "keep");
  EXPECT_FALSE(std::filesystem::exists(outside + "/new.txt"));
  EXPECT_FALSE(std::filesystem::exists(outside + "/made"));
  EXPECT_FALSE(std::filesystem::exists(outside + "/copy"));
  // Both copies to this allowed destination had a forbidden source, so one permitted end is not
  // enough.
  EXPECT_FALSE(std::filesystem::exists(Utils::Q7QFileUtil::DataPath() + "inside.txt"));

  // The same members work inside the data folder.
  state.DoString(R"(
    local U = OmbrelClient.Utils.Q7QFileUtil
    U.WriteStringInPersistantDataPath("ok.txt", "fine")
    assert(U.GetFileExistInPersistantDataPath("ok.txt"))
    U.CopyFile(inside:gsub("inside.txt", "ok.txt"), inside)
  )");
  // The text written through the persistent-path member is found under DataPath(). gsub also
  // returns a match count, which Lua drops because another argument follows the call.
  EXPECT_EQ(engine::FileSystem::ReadAllText(Utils::Q7QFileUtil::DataPath() + "inside.txt"), "fine");
}

}  // namespace
}  // namespace OmbrelClient::Resource
