/*
 * Builds a complete packed game in the temporary folder before each test and leaves the loader
 * ready to serve it. The table and the source tree disagree on purpose in places, so tests can
 * reach the failure paths as well as the normal ones. Set-up runs in a fixed order: write sources,
 * pack, install the table, open the main bundle, wake the manager.
 */
#pragma once
// A small packed game for the loader tests: bundles with dependencies
// (maps -> heroes -> ui, common; ui -> common), a bundle of kind 0, a data
// bundle, the Lua index and a Lua bundle, the resource table naming them,
// the main bundle opened and the resource manager awake.
#include <string>

#include "engine/assets/Media_test.h"
#include "resources/ResourceWorld_test.h"

namespace OmbrelClient::Resource::test {

// Several rows have nothing behind them in the packed sources: "lost" names a bundle that exists
// but lacks the asset, "ghost" a bundle that is never packed, "nobundle" an empty bundle name and
// "nullbundle" the text "null". Adding a source file for one of these would turn its failure case
// into a success.
inline constexpr const char* kSampleTable = R"({
  "hero_a":   {"type": 1,  "bundle": "heroes",  "bundle_type": 1, "id": "hero_a", "parent_dir": "Hero"},
  "hero_b":   {"type": 1,  "bundle": "heroes",  "bundle_type": 1, "id": "hero_b", "parent_dir": "Hero"},
  "lost":     {"type": 1,  "bundle": "heroes",  "bundle_type": 1, "id": "lost", "parent_dir": "Hero"},
  "panel":    {"type": 3,  "bundle": "ui",      "bundle_type": 1, "id": "panel", "parent_dir": "UI"},
  "hero_tex": {"type": 6,  "bundle": "common",  "bundle_type": 1, "id": "hero_tex", "parent_dir": "Tex"},
  "fx_fire":  {"type": 2,  "bundle": "effects", "bundle_type": 0, "id": "fx_fire", "parent_dir": "Fx"},
  "fx_smoke": {"type": 2,  "bundle": "effects", "bundle_type": 0, "id": "fx_smoke", "parent_dir": "Fx"},
  "cfg":      {"type": 13, "bundle": "data",    "bundle_type": 0, "id": "cfg", "parent_dir": "Cfg"},
  "ghost":    {"type": 1,  "bundle": "nowhere", "bundle_type": 0, "id": "ghost", "parent_dir": "Hero"},
  "nobundle": {"type": 1,  "bundle": "",        "bundle_type": 0, "id": "nobundle", "parent_dir": "Hero"},
  "nullbundle": {"type": 1, "bundle": "null",   "bundle_type": 0, "id": "nullbundle", "parent_dir": "Hero"},
  "shader_x": {"type": 9,  "bundle": "common",  "bundle_type": 0, "id": "shader_x", "parent_dir": ""},
  "mat_x":    {"type": 10, "bundle": "common",  "bundle_type": 0, "id": "mat_x", "parent_dir": ""},
  "lua_x":    {"type": 11, "bundle": "common",  "bundle_type": 0, "id": "lua_x", "parent_dir": ""},
  "scene_x":  {"type": 12, "bundle": "maps",    "bundle_type": 0, "id": "scene_x", "parent_dir": ""},
  "battle":   {"type": 12, "bundle": "maps",    "bundle_type": 0, "id": "battle", "parent_dir": ""}
})";

class SampleBundles : public ResourceWorld {
 protected:
  // Runs the base set-up first, because it configures the application paths that Pack uses to find
  // its output folder.
  void SetUp() override {
    ResourceWorld::SetUp();
    Source("common/Textures/hero_tex.png", engine::test::Png(8, 4));
    Source("common/shared.txt", "shared");
    Source("ui/panel.prefab.json", R"({"name": "Panel"})");
    Source("heroes/hero_a.prefab.json", R"({"name": "HeroA"})");
    Source("heroes/hero_b.prefab.json", R"({"name": "HeroB"})");
    Source("effects/fx_fire.prefab.json",
           R"({"name": "Fire", "transform": {"position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2]}})");
    Source("effects/fx_smoke.prefab.json", R"({"name": "Smoke"})");
    Source("data/cfg.txt", "cfg text");
    Source("maps/battle.scene.json", R"({"objects": []})");
    // Direct dependencies only: "maps" lists just "heroes", and reaches "ui" and "common" through
    // it. "common" is named by both "heroes" and "ui", so one load can meet it twice.
    Source("dependencies.json", R"({"maps": ["heroes"], "heroes": ["ui", "common"], "ui": ["common"]})");
    // Index rows hold a Lua path and two bundle names separated by bars. The rows cover equal
    // names, differing names, a blank line, a path without a file name, and a bundle with no
    // sources here.
    Source("bundlepath.assetbundle/bundlepath.txt",
           "Model/Lobby.lua|model.assetbundle|model.assetbundle\n"
           "Model/Hero.lua|model.assetbundle|ignored.assetbundle\n"
           "\n"
           "Model|model.assetbundle|model.assetbundle\n"
           "Game/Battle.lua|game.assetbundle|missing.assetbundle\n");
    Source("model.assetbundle/Model/Lobby.lua", "lobby = {}");
    Source("model.assetbundle/Model/Hero.lua", "hero = {}");
    Pack();
    Table(kSampleTable);
    ResourceManager::CreateMainAssetBundle();
    // A fatal failure during set-up makes the test framework skip the test body, so tests may use
    // the manifest and the manager without checking them again.
    ASSERT_TRUE(Loader().mManifest) << log().Dump();
    manager = StartManager();
    ASSERT_TRUE(ResourceManager::Instance());
    // Drops the messages of the set-up, so a test's log counts start from zero.
    log().Clear();
  }

  engine::Ref<ResourceManager> manager;
};

}  // namespace OmbrelClient::Resource::test
