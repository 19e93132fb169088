// Bundle names read from data files (the resource table, a manifest, the Lua
// bundle index) are joined to the bundle folders only when they stay below
// them: a bundle one folder above the packaged bundle folder must never open.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/BundleWriter.h"
#include "engine/assets/TextAsset.h"
#include "lua_host/LuaLoader.h"
#include "resources/GameResTool.h"
#include "resources/SampleBundles_test.h"

namespace OmbrelClient::Resource::test {
namespace {

using OmbrelClient::Core::Model::GameResTool;

// Fixture that plants a real bundle named "secret" one folder above the packaged bundles. Each
// test feeds the name "../secret" through a different data source, then checks that no such bundle
// is open and that the refusal was logged.
class BundleNamesTest : public SampleBundles {
 protected:
  void SetUp() override {
    SampleBundles::SetUp();
    // A readable bundle outside the bundle folders, reached by "../secret".
    engine::BundleWriter secret("secret");
    // The bundle holds a real asset, so a load that got through would have something to return.
    secret.AddText("leak", engine::BundleAssetKind::TextAsset, "assets/leak.txt", "secret text");
    secret.Save(Packaged("../secret"));
    // Without the file on disk, the later checks that nothing opened would pass even if names were
    // not checked.
    ASSERT_TRUE(std::filesystem::exists(Packaged("../secret")));
  }
  // Compares with the bundle's own name, "secret", not with the relative path used to reach it.
  static bool SecretOpened() {
    const auto open = OpenBundles();
    return std::find(open.begin(), open.end(), "secret") != open.end();
  }
  size_t Refusals() { return Errors("refused a name that leaves its folder "); }
};

TEST_F(BundleNamesTest, ANameLeavingTheBundleFoldersIsLoggedAndOpensNothing) {
  SCOPED_TRACE("a resource table row's bundle");
  Table(R"({"leak": {"type": 13, "bundle": "../secret", "bundle_type": 0, "id": "leak", "parent_dir": "Cfg"}})");
  EXPECT_FALSE(ResourceManager::LoadText("leak"));
  EXPECT_FALSE(SecretOpened());
  // A lower bound only: this test does not fix how many times one lookup reports the name.
  EXPECT_GE(Refusals(), 1u) << log().Dump();
  EXPECT_EQ(GameResTool::GetBundlePath("leak", false), "");
  EXPECT_EQ(GameResTool::GetBundleContentPath(ResourcesType::Data, "../secret", true), "");
}

TEST_F(BundleNamesTest, AManifestDependencyLeavingTheBundleFoldersIsSkipped) {
  engine::BundleWriter main("assetbundles");
  // The refused name stands before "common", so opening "common" shows that a refusal skips one
  // dependency and does not end the walk.
  main.AddText("AssetBundleManifest", engine::BundleAssetKind::Manifest, "assets/manifest.json",
               R"({"bundles": [{"name": "a", "dependencies": ["../secret", "common"]}]})");
  std::filesystem::create_directories(Data(""));
  main.Save(Data("assetbundles"));
  engine::BundleWriter a("a");
  a.AddText("x.txt", engine::BundleAssetKind::TextAsset, "assets/x.txt", "a");
  a.Save(Packaged("a"));
  Loader().CreateMainBundle();
  ASSERT_TRUE(Loader().mManifest);
  // Clears what CreateMainBundle may have logged, so the count of one below belongs to LoadBundle
  // alone.
  log().Clear();
  EXPECT_TRUE(Loader().LoadBundle("a", Packaged("a"), false)) << log().Dump();
  EXPECT_FALSE(SecretOpened());
  EXPECT_TRUE(Loader().GetBundle("common")) << "the dependency inside the folder still opens";
  EXPECT_EQ(Refusals(), 1u) << log().Dump();
}

TEST_F(BundleNamesTest, ALuaIndexBundleFileLeavingTheBundleFoldersIsNotOpened) {
  auto des = std::make_shared<LuaBundleDes>(ResourceManager::ParseLuaBundleIndex("Leak.lua|leak|../secret\n"));
  OmbrelScript::LuaLoader loader;
  ResourceManager::LoadLuaBundle(loader, des);
  EXPECT_FALSE(SecretOpened());
  // The script keeps its key in zipMap, but with an empty value.
  ASSERT_TRUE(loader.zipMap.count("Leak.lua"));
  EXPECT_FALSE(loader.zipMap.at("Leak.lua"));
  EXPECT_EQ(Refusals(), 1u) << log().Dump();
}

}  // namespace
}  // namespace OmbrelClient::Resource::test
