/*
 * Exercises the Lua file loader against real files in a temporary folder. The bundle test writes
 * an asset bundle, registers it in the loader's map by hand and reads through it, so no bundle
 * source is involved. The source test points the static source folder at the temporary folder
 * before making a loader, then fills the module index. The last test checks how indexing treats
 * duplicate names and compares it with the plain recursive listing.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/base/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/test/World.h"
#include "lua_host/LuaLoader.h"

namespace OmbrelScript {
namespace {

using engine::test::World;

class LuaLoaderTest : public ::testing::Test {
 protected:
  // The source folder and module index are reached through static accessors, not through one
  // loader, so they are emptied here to keep a later test from depending on them.
  void TearDown() override {
    LuaLoader::sourceFolder().reset();
    LuaLoader::modulePath().clear();
    std::filesystem::remove_all(dir);
  }
  // Parent folders are made first, so a nested path such as "Game/Deep/Helper.lua" needs no setup.
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::path p = std::filesystem::path(dir) / relative;
    std::filesystem::create_directories(p.parent_path());
    engine::FileSystem::WriteAllText(p.string(), text);
  }
  World world;
  std::string dir = World::TempDir("lualoader");
};

TEST_F(LuaLoaderTest, GetFileNameTakesTheLastSegment) {
  // "/A.lua" keeps its slash because the only one is at the start, while "x/" gives an empty name.
  for (auto [in, out] : {std::pair{"Lua/Model/A.lua", "A.lua"}, {"A.lua", "A.lua"}, {"/A.lua", "/A.lua"},
                         {"/x/A.lua", "A.lua"}, {"x/", ""}})
    EXPECT_EQ(LuaLoader::GetFileName(in), out) << in;
}

TEST_F(LuaLoaderTest, ReadZipFileFindsTheLowerCasedBytesAssetOfTheRegisteredBundle) {
  engine::BundleWriter writer("lua.assetbundle");
  writer.AddText("lua/lobby.lua.bytes", engine::BundleAssetKind::TextAsset, "assets/lobby.lua.bytes", "-- lobby");
  // Without a ".bytes" asset for this file, the lookup has to fall back to the plain name.
  writer.AddText("lua/Other.lua", engine::BundleAssetKind::TextAsset, "assets/other.lua", "-- other");
  writer.Save(dir + "/lua.assetbundle");
  auto bundle = engine::AssetBundle::LoadFromFile(dir + "/lua.assetbundle");
  ASSERT_TRUE(bundle);

  LuaLoader loader;
  EXPECT_TRUE(loader.beZip) << "the shipped configuration reads the bundles";
  loader.zipMap["Lobby.lua"] = bundle;
  loader.zipMap["Other.lua"] = bundle;
  loader.zipMap["Gone.lua"] = engine::Ref<engine::AssetBundle>();
  EXPECT_EQ(loader.ReadFile("Lobby.lua"), "-- lobby");
  EXPECT_EQ(loader.ReadZipFile("Lobby.lua"), "-- lobby") << "read again: nothing is cached";
  EXPECT_EQ(loader.ReadZipFile("Other.lua"), "-- other") << "no .bytes asset: the plain name is asked for";
  EXPECT_EQ(loader.ReadZipFile("Missing.lua"), std::nullopt) << "not in zipMap";
  EXPECT_EQ(loader.ReadZipFile("Gone.lua"), std::nullopt) << "registered without a bundle";
  bundle->Unload(true);
}

TEST_F(LuaLoaderTest, SourceModeReadsThePathThenBelowTheRootThenByModuleName) {
  Write("Lobby.lua", "-- root");
  Write("Game/Deep/Helper.lua", "-- helper");
  LuaLoader::sourceFolder() = dir;
  LuaLoader loader;
  EXPECT_FALSE(loader.beZip);
  // Only the Game folder is indexed, so "Lobby.lua" has to be found below the root and not by
  // module name.
  LuaLoader::RecordDirectory(dir + "/Game", ".lua");
  EXPECT_EQ(loader.ReadFile("Lobby.lua"), "-- root");
  EXPECT_EQ(loader.ReadFile(dir + "/Lobby.lua"), "-- root");
  EXPECT_EQ(loader.ReadFile("Game/Deep/Helper.lua"), "-- helper");
  EXPECT_EQ(loader.ReadFile("Helper.lua"), "-- helper") << "by the module index";
  // No file has this name; cutting it at the first dot leaves "Helper", which is a key of the
  // index.
  EXPECT_EQ(loader.ReadFile("Helper.x.lua"), "-- helper") << "the name before its first dot";
  EXPECT_EQ(loader.ReadFile("Nope.lua"), std::nullopt);
}

TEST_F(LuaLoaderTest, RecordDirectoryStopsAFolderAtADuplicateModuleName) {
  Write("a/m.lua", "");
  // This path contains ".lua" too, so only the ".meta" rule keeps it out.
  Write("a/m.lua.meta", "");
  Write("a/b/m.lua", "");
  Write("a/b/z.lua", "");
  Write("a/b/c/deep.lua", "");
  Write("a/d/q.lua", "");
  Write("a/notes.txt", "");
  LuaLoader::RecordDirectory(dir + "/a", ".lua");
  EXPECT_EQ(LuaLoader::modulePath().at("m"), dir + "/a/m.lua") << "the first entry stays";
  EXPECT_EQ(LuaLoader::modulePath().count("z"), 0u) << "the rest of a/b is not indexed";
  EXPECT_EQ(LuaLoader::modulePath().count("deep"), 0u) << "nor its sub-folders";
  EXPECT_EQ(LuaLoader::modulePath().at("q"), dir + "/a/d/q.lua") << "the caller goes on with its next folder";
  EXPECT_EQ(LuaLoader::modulePath().count("notes"), 0u);
  EXPECT_EQ(world.log().Count("lua文件名重复:m 路径:" + dir + "/a/b/m.lua", static_cast<int>(engine::LogType::Error)),
            1u);

  std::vector<std::string> folders, files;
  // The listing has no duplicate rule, so both m.lua files and what follows them in a/b appear.
  LuaLoader::RecursiveDirectory(dir + "/a", ".lua", folders, files);
  EXPECT_EQ(files, (std::vector<std::string>{dir + "/a/m.lua", dir + "/a/b/m.lua", dir + "/a/b/z.lua",
                                             dir + "/a/b/c/deep.lua", dir + "/a/d/q.lua"}));
  EXPECT_EQ(folders, (std::vector<std::string>{dir + "/a/b", dir + "/a/b/c", dir + "/a/d"}));
}

}  // namespace
}  // namespace OmbrelScript
