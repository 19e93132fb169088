/*
 * Packs small folder trees in temporary folders and reads the resulting files back through the
 * engine's own zip, index and manifest parsers. A shared fixture writes a source tree of three
 * bundles with dependencies, and the tests pack it into sub-folders of a second temporary folder.
 * Several then change the tree and pack again, to see what is rewritten, kept or removed. The last
 * test also runs the packer through a generated CMake project, so it needs the tool paths that the
 * build passes in as OMBREL_ macros.
 */
#include "tools/packer/BundlePacker.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/Media_test.h"
#include "engine/base/Exceptions.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/ZipArchive.h"

namespace engine::packer {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, so a test can name a file in a bundle folder that does not
// exist yet and get both in one call.
void Write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  FileSystem::WriteAllText(path, text);
}
void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  FileSystem::WriteAllBytes(path, bytes);
}

// Reads the index from the finished file on disk, so assertions see what was really written and
// not the packer's own state.
BundleIndex IndexOf(const std::string& bundleFile) {
  auto zip = ZipArchive::Open(bundleFile);
  return BundleIndex::Parse(zip.ReadText(BundleIndex::kMember), bundleFile);
}

// The endings overlap, so the longer one has to win: "Main.prefab.json" is a template, while
// "data.json" is plain text. "lobby.lua.bytes" already carries the added ending and must not get a
// second one.
TEST(BundlePacker, ClassifiesFilesByTheirEnding) {
  using K = BundleAssetKind;
  struct Case {
    const char* path;
    K kind;
    const char* name;
    const char* member;
  } cases[] = {
      {"UI/Main.prefab.json", K::Template, "ui/main.prefab", "assets/UI/Main.prefab.json"},
      {"Maps/Battle.Scene.JSON", K::Scene, "maps/battle.scene", "assets/Maps/Battle.Scene.JSON"},
      {"Model/Lobby.lua", K::TextAsset, "model/lobby.lua.bytes", "assets/Model/Lobby.lua.bytes"},
      {"lobby.lua.bytes", K::TextAsset, "lobby.lua.bytes", "assets/lobby.lua.bytes"},
      {"bundlepath.txt", K::TextAsset, "bundlepath.txt", "assets/bundlepath.txt"},
      {"data.json", K::TextAsset, "data.json", "assets/data.json"},
      {"Tex/Hero.PNG", K::Texture2D, "tex/hero.png", "assets/Tex/Hero.PNG"},
      {"photo.jpeg", K::Texture2D, "photo.jpeg", "assets/photo.jpeg"},
      {"hit.ogg", K::AudioClip, "hit.ogg", "assets/hit.ogg"},
      {"battle.shader", K::Shader, "battle.shader", "assets/battle.shader"},
      {"Death.mat", K::Material, "death.mat", "assets/Death.mat"},
  };
  for (auto& c : cases) {
    auto a = BundlePacker::Classify(c.path);
    // Stops the test here on an empty result, because the lines below dereference it.
    ASSERT_TRUE(a) << c.path;
    EXPECT_EQ(a->kind, c.kind) << c.path;
    EXPECT_EQ(a->name, c.name) << c.path;
    EXPECT_EQ(a->member, c.member) << c.path;
  }
  // Only the end of the name counts: "a.lua.bak" contains ".lua" but does not end in it, and
  // "x.prefab" lacks the ".json" that makes a template.
  for (const char* other : {"model.fbx", "noext", "x.prefab", "a.lua.bak"})
    EXPECT_FALSE(BundlePacker::Classify(other)) << other;
}

// GoogleTest builds a new fixture for each test, so every test starts from its own fresh source
// tree and an empty output folder and may change both freely.
class PackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The image needs a real header, because the packer reads it and rejects a file that only has
    // the right ending.
    Write(src / "common/Textures/Hero.png", test::Png(64, 32));
    Write(src / "common/battle.shader", R"({"name": "Hero/Battle"})");
    // An .fbx file cannot be packed, so if the walk entered this hidden folder, packing would fail
    // instead of quietly adding an asset.
    Write(src / "common/.hidden/skip.fbx", "never packed");
    Write(src / "common/.DS_Store", "never packed");
    Write(src / "UI.assetbundle/Main.prefab.json", R"({"name": "Main"})");
    Write(src / "UI.assetbundle/readme.txt", "hello");
    Write(src / "maps/Battle.scene.json", R"({"objects": []})");
    // The spelling differs from the folder on purpose: "UI.AssetBundle" and the folder
    // "UI.assetbundle" meet only as "ui.assetbundle".
    Write(src / "dependencies.json", R"({"maps": ["ui.assetbundle", "common"], "UI.AssetBundle": ["common"]})");
    Write(src / ".git/config", "not a bundle");
  }
  // Leaves the dependency path empty and the main bundle's name at its default, so packing picks
  // up the dependencies.json of the source tree and writes "assetbundles".
  PackOptions Options(const std::string& out) {
    PackOptions o;
    o.source = src.path();
    o.output = out;
    return o;
  }
  TempFolder src{"packer-src"};
  TempFolder out{"packer-out"};
};

TEST_F(PackerTest, PacksEveryFolderAndTheManifest) {
  // The sub-folder "bundles" does not exist yet, so this also covers creating the output folder.
  auto r = BundlePacker::Pack(Options(out / "bundles"));
  EXPECT_EQ(r.bundles, (std::vector<std::string>{"common", "maps", "ui.assetbundle"}));
  // Two assets in common, two in ui.assetbundle and one in maps; the manifest inside the main
  // bundle is not counted.
  EXPECT_EQ(r.assets, 5u);
  ASSERT_EQ(r.files.size(), 4u);
  EXPECT_EQ(r.files.back(), out / "bundles/assetbundles");
  EXPECT_EQ(r.written, 4u);

  auto common = IndexOf(out / "bundles/common");
  EXPECT_EQ(common.name, "common");
  ASSERT_EQ(common.assets.size(), 2u) << "hidden files and folders are left out";
  // The order comes from the paths as written, not from the lookup names: in lower case
  // "battle.shader" would come before "textures/hero.png".
  EXPECT_EQ(common.assets[0].name, "textures/hero.png") << "files in byte order of their paths: 'T' < 'b'";
  EXPECT_EQ(common.assets[1].name, "battle.shader");

  auto mainZip = ZipArchive::Open(out / "bundles/assetbundles");
  auto main = BundleIndex::Parse(mainZip.ReadText(BundleIndex::kMember), "main");
  ASSERT_EQ(main.assets.size(), 1u);
  EXPECT_EQ(main.assets[0].kind, BundleAssetKind::Manifest);
  auto manifest = AssetBundleManifest::Parse(mainZip.ReadText(main.assets[0].file), "manifest");
  EXPECT_EQ(manifest->GetAllAssetBundles(), r.bundles);
  // The order of the dependency file is kept; sorting would put "common" first.
  EXPECT_EQ(manifest->GetDirectDependencies("maps"), (std::vector<std::string>{"ui.assetbundle", "common"}));
  EXPECT_EQ(manifest->GetDirectDependencies("ui.assetbundle"), (std::vector<std::string>{"common"}));
  EXPECT_TRUE(manifest->GetDirectDependencies("common").empty());
}

TEST_F(PackerTest, SameInputGivesSameBytesAndUnchangedFilesAreNotRewritten) {
  // Two separate output folders make both runs write everything; a second run into the first
  // folder would find its files unchanged and prove nothing about equal bytes.
  BundlePacker::Pack(Options(out / "a"));
  BundlePacker::Pack(Options(out / "b"));
  for (auto name : {"common", "maps", "ui.assetbundle", "assetbundles"})
    EXPECT_EQ(FileSystem::ReadAllBytes(out / ("a/" + std::string(name))),
              FileSystem::ReadAllBytes(out / ("b/" + std::string(name))))
        << name;

  auto before = fs::last_write_time(out / "a/common");
  // Moves the time stamp back an hour, so a rewrite would show even where the file system keeps
  // coarse times.
  fs::last_write_time(out / "a/common", before - std::chrono::hours(1));
  Write(src / "UI.assetbundle/readme.txt", "changed");
  auto r = BundlePacker::Pack(Options(out / "a"));
  // The main bundle stays untouched as well: its manifest holds bundle names and dependencies, and
  // a changed text file alters neither.
  EXPECT_EQ(r.written, 1u) << "only the changed bundle is written";
  EXPECT_EQ(fs::last_write_time(out / "a/common"), before - std::chrono::hours(1));
}

// Each case adds or replaces one file in an otherwise good tree and looks for a part of the error
// message, so the wording around that part may change freely.
TEST_F(PackerTest, BadInputIsAnErrorNamingTheProblemAndWritesNothing) {
  struct Case {
    const char* file;
    std::string content;
    const char* expect;
  } cases[] = {
      {"common/model.fbx", "x", "model.fbx: files of this kind cannot be packed"},
      {"common/Broken.prefab.json", "{", "Broken.prefab.json: malformed JSON"},
      {"common/list.prefab.json", "[1]", "a template must be one JSON object"},
      {"common/fake.png", "not an image", "fake.png: not a PNG or JPEG image"},
      {"common/hit.wav", "RIFF", "hit.wav: not a WAV, Ogg or MP3 audio file"},
      {"common/bad.mat", R"({"floats": 1})", "bad.mat: \"floats\" must be an object"},
      {"common/MAIN.prefab.json", "{}", "already has an asset named \"main.prefab\""},  // beside main.prefab.json
      {"dependencies.json", R"({"maps": ["nothing"]})", "depends on \"nothing\", which is not a bundle folder"},
      {"dependencies.json", R"({"nothing": []})", "\"nothing\" is not a bundle folder"},
      {"dependencies.json", R"({"maps": ["maps"]})", "\"maps\" depends on itself"},
      {"dependencies.json", R"({"maps": ["common"], "common": ["ui.assetbundle"], "ui.assetbundle": ["maps"]})",
       "the dependencies form a cycle: common -> ui.assetbundle -> maps -> common"},
      {"dependencies.json", R"({"maps": "common"})", "must be an array of bundle names"},
      {"AssetBundles/x.txt", "x", "has the main bundle's name"},
      {"Common/x.txt", "x", "two bundle folders are named \"common\""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.file);
    TempFolder tree{"packer-bad"};
    // Works on a fresh copy for each case; otherwise the first bad file would still be there and
    // hide the later errors.
    fs::copy(src.path(), tree.path(), fs::copy_options::recursive);
    // This case needs two files in one folder whose names differ only in case, since both become
    // "main.prefab". The Main.prefab.json of the fixture does not clash, because it belongs to
    // another bundle.
    if (std::string(c.file) == "common/MAIN.prefab.json") Write(tree / "common/main.prefab.json", "{}");
    Write(tree / c.file, c.content);
    PackOptions o;
    o.source = tree.path();
    o.output = out / "never";
    try {
      BundlePacker::Pack(o);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
    // Not even the output folder may appear, so the input has to be checked in full before
    // anything is created.
    EXPECT_FALSE(fs::exists(out / "never"));
  }
}

// A bundle folder deleted since the last packing: its bundle file goes too,
// but only files that the earlier manifest names as bundles, inside the
// output folder.
TEST_F(PackerTest, ABundleWhoseFolderIsGoneIsRemovedAndNothingElse) {
  // The first packing leaves the manifest that lists "maps"; the second one learns from it which
  // files it may remove.
  BundlePacker::Pack(Options(out / "bundles"));
  Write(out / "bundles/notes.txt", "kept");
  fs::remove_all(src / "maps");
  // The entry for "maps" has to go along with its folder, or packing would stop with the error for
  // an unknown bundle.
  Write(src / "dependencies.json", R"({"UI.AssetBundle": ["common"]})");
  auto r = BundlePacker::Pack(Options(out / "bundles"));
  EXPECT_EQ(r.removed, (std::vector<std::string>{out / "bundles/maps"}));
  EXPECT_FALSE(fs::exists(out / "bundles/maps"));
  EXPECT_TRUE(fs::exists(out / "bundles/notes.txt"));
  EXPECT_TRUE(fs::exists(out / "bundles/common"));
  auto mainZip = ZipArchive::Open(out / "bundles/assetbundles");
  auto main = BundleIndex::Parse(mainZip.ReadText(BundleIndex::kMember), "main");
  EXPECT_EQ(AssetBundleManifest::Parse(mainZip.ReadText(main.assets[0].file), "manifest")->GetAllAssetBundles(),
            (std::vector<std::string>{"common", "ui.assetbundle"}));

  // A main bundle left there whose manifest names paths and the main bundle itself.
  Write(out / "outside", "kept");
  Write(out / "bundles/sub/file", "kept");
  // Of these names only "notes.txt" is a plain file directly in the output folder. "../outside"
  // leaves the folder, "sub/file" lies deeper, "sub" and "." are folders, and "assetbundles" is
  // the main bundle itself.
  BundleWriter planted("assetbundles");
  planted.AddText("assetbundlemanifest", BundleAssetKind::Manifest, "assets/AssetBundleManifest.json",
                  AssetBundleManifest({{"../outside", {}}, {"sub/file", {}}, {"sub", {}}, {".", {}},
                                       {"assetbundles", {}}, {"notes.txt", {}}})
                      .ToJson());
  // Replaces the main bundle of the last packing, so the next one takes the planted manifest for
  // the earlier one.
  planted.Save(out / "bundles/assetbundles");
  r = BundlePacker::Pack(Options(out / "bundles"));
  // The same notes.txt survived above because no manifest listed it; being listed is what decides.
  EXPECT_EQ(r.removed, (std::vector<std::string>{out / "bundles/notes.txt"}));
  EXPECT_TRUE(fs::exists(out / "outside"));
  EXPECT_TRUE(fs::exists(out / "bundles/sub/file"));
  EXPECT_TRUE(fs::exists(out / "bundles/assetbundles"));

  // An unreadable main bundle there removes nothing.
  Write(out / "bundles/assetbundles", "not a zip");
  // Puts back a file with the name of a former bundle. With no readable manifest to list it, it
  // has to stay.
  Write(out / "bundles/maps", "kept");
  EXPECT_TRUE(BundlePacker::Pack(Options(out / "bundles")).removed.empty());
  EXPECT_TRUE(fs::exists(out / "bundles/maps"));
}

// Returns the names in index order, which follows the byte order of the source paths, so expected
// lists must be written in that order.
std::vector<std::string> AssetNames(const std::string& bundleFile) {
  std::vector<std::string> names;
  for (auto& a : IndexOf(bundleFile).assets) names.push_back(a.name);
  return names;
}

// Packing again after files are deleted, added or renamed: the bundle holds
// exactly the files present, called directly and through a build that packs
// at build time. A file that arrives with an old time stamp, or a deletion,
// leaves no input newer than the last packing; the build must still pack.
TEST_F(PackerTest, ARebuildPacksExactlyTheFilesPresent) {
  Write(src / "lua/Model/Lobby.lua", "return 1");
  Write(src / "lua/Model/Battle.lua", "return 2");
  BundlePacker::Pack(Options(out / "direct"));
  fs::remove(src / "lua/Model/Battle.lua");
  BundlePacker::Pack(Options(out / "direct"));
  // The second packing must not carry the deleted file's asset over from the bundle that was
  // already there.
  EXPECT_EQ(AssetNames(out / "direct/lua"), (std::vector<std::string>{"model/lobby.lua.bytes"}));
  // Restores the deleted file, so the build below starts with both scripts and can go through a
  // deletion of its own.
  Write(src / "lua/Model/Battle.lua", "return 2");

  TempFolder project{"packer-build"};
  // The project enables no language and imports the packer as a ready-made program, so configuring
  // it needs no compiler.
  Write(project / "CMakeLists.txt",
        "cmake_minimum_required(VERSION 3.25)\nproject(packing NONE)\n"
        "add_executable(ombrel-pack IMPORTED)\n"
        "set_target_properties(ombrel-pack PROPERTIES IMPORTED_LOCATION \"" OMBREL_PACK_EXE "\")\n"
        "include(\"" OMBREL_PACK_CMAKE "\")\n"
        "ombrel_pack_bundles(TARGET bundles SOURCE \"" + src.path() + "\" OUTPUT out)\n");
  const std::string build = project / "build";
  auto run = [&](const std::string& command) {
    // The output goes to log.txt, which each command overwrites, so log() shows the latest command
    // only. The result of std::system is a wait status and needs decoding; a command ended by a
    // signal counts as failed.
    const int status = std::system((command + " > '" + project.path() + "/log.txt' 2>&1").c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  auto log = [&] { return FileSystem::ReadAllText(project / "log.txt"); };
  ASSERT_TRUE(run(std::string(OMBREL_CMAKE) + " -G Ninja -DCMAKE_MAKE_PROGRAM=" OMBREL_NINJA " -S '" +
                  project.path() + "' -B '" + build + "'"))
      << log();
  // A failed assertion leaves only this lambda, not the test, so the checks after a rebuild still
  // run.
  auto rebuild = [&] { ASSERT_TRUE(run(std::string(OMBREL_CMAKE) + " --build '" + build + "'")) << log(); };
  // The relative OUTPUT "out" of the project ends up below the build folder.
  const std::string bundle = build + "/out/lua";
  rebuild();
  EXPECT_EQ(AssetNames(bundle), (std::vector<std::string>{"model/battle.lua.bytes", "model/lobby.lua.bytes"}));

  // The steps build on each other and must keep their order: after the deletion only Lobby is
  // left, then Shop joins it, then Lobby becomes Hall.
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> assets;
  } steps[] = {
      {"deleted", [&] { fs::remove(src / "lua/Model/Battle.lua"); }, {"model/lobby.lua.bytes"}},
      {"added with an old time stamp",
       [&] {
         // The time is set after writing, since writing the file would set it to the present
         // again.
         Write(src / "lua/Model/Shop.lua", "return 3");
         fs::last_write_time(src / "lua/Model/Shop.lua", fs::file_time_type::clock::now() - std::chrono::hours(24));
       },
       {"model/lobby.lua.bytes", "model/shop.lua.bytes"}},
      {"renamed", [&] { fs::rename(src / "lua/Model/Lobby.lua", src / "lua/Model/Hall.lua"); },
       {"model/hall.lua.bytes", "model/shop.lua.bytes"}},
  };
  for (auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    rebuild();
    EXPECT_EQ(AssetNames(bundle), step.assets);
  }
}

}  // namespace
}  // namespace engine::packer
