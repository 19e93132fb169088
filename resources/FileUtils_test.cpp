/*
 * Runs FileUtils against real files in a temporary folder and checks return values, exceptions,
 * disk contents and log lines. The tests build their trees with Put, name paths with At and mostly
 * compare whole lists, so the order of results is part of what is checked. The last test reaches
 * the same functions through a Lua state, where paths are also confined to the client's folders.
 */
#include "resources/FileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/lua/LuaState.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Path.h"
#include "engine/platform/TempFolder.h"
#include "engine/test/World.h"
#include "resources/ClientFolders_test.h"
#include "resources/Registration.h"

namespace OmbrelClient::Utils {
namespace {

using engine::FileSystem;
using List = FileUtils::List;

// GoogleTest builds a new fixture for each test, so the log counts and the temporary folder start
// afresh every time. Members are destroyed in reverse order, which means the folder goes while the
// world still exists.
class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = OmbrelClient::test::ConfigureClientFolders(tmp);
    // The module index is static and outlives the fixture. It is cleared on both sides of a test,
    // because a name left behind would count as a duplicate in the next RecordDirectory.
    FileUtils::modulePath().clear();
  }
  void TearDown() override { FileUtils::modulePath().clear(); }
  void Put(const std::string& relative, const std::string& text = "x") {
    const std::string path = root + "/" + relative;
    // Creating the parent first lets a test write "a/b/y.lua" without any set-up for "a/b".
    FileSystem::CreateDirectory(engine::Path::GetDirectoryName(path));
    FileSystem::WriteAllText(path, text);
  }
  std::string At(const std::string& relative) const { return root + "/" + relative; }

  engine::test::World world;
  engine::TempFolder tmp{"fileutils"};
  std::string root;
};

TEST_F(FileUtilsTest, FindFilesMatchesTheExtensionExactlyFolderFilesFirst) {
  Put("a/x.lua");
  Put("a/b/y.lua");
  Put("a/b/z.txt");
  Put("a/b/w.LUA");
  // The comparison is case-sensitive, so "w.LUA" does not pass the filter "lua". The filter has no
  // dot here, unlike the ".lua" given to RecordDirectory.
  EXPECT_EQ(FileUtils::FindFiles(At("a"), "lua"), (List{At("a/x.lua"), At("a/b/y.lua")}));
  EXPECT_EQ(FileUtils::FindFiles(At("a"), ""), (List{At("a/x.lua"), At("a/b/w.LUA"), At("a/b/y.lua"), At("a/b/z.txt")}));
  // Indexes in the log start at 0. The filtered search has y.lua second, at index 1, while the
  // unfiltered one has w.LUA there, so the line appears once over both calls.
  EXPECT_EQ(world.log().Count("files[1]：" + At("a/b/y.lua")), 1u);
  EXPECT_FALSE(FileUtils::FindFiles(At("none"), "lua"));
  // One missing folder gives two log lines, one about the folder and one about the files.
  EXPECT_EQ(world.log().Count("查找文件：目录不存在! path = " + At("none")), 1u);
  EXPECT_EQ(world.log().Count("查找文件： 文件不存在! path = " + At("none")), 1u);
}

TEST_F(FileUtilsTest, NameListsCutTheFolderTextAndTheLastCharacters) {
  Put("f/one.png");
  Put("f/one.png.meta");
  Put("f/two.png");
  // A cut of 4 takes ".png" off "/one.png" and leaves "/one". The cut counts characters and does
  // not look for an extension.
  EXPECT_EQ(FileUtils::GetArtFileNames(At("f"), 4), "/one, /two") << "the separator after the folder text stays";
  EXPECT_EQ(FileUtils::GetFiles(At("f"), 4), "\"one\", \"two\", ");
  FileSystem::CreateDirectory(At("empty"));
  EXPECT_EQ(FileUtils::GetArtFileNames(At("empty"), 4), "");
  EXPECT_EQ(world.log().Count("No files in path"), 1u);
  EXPECT_EQ(FileUtils::GetFiles(At("empty"), 4), "");
  // A cut of 40 is longer than "one.png", which throws instead of giving an empty name.
  EXPECT_THROW(FileUtils::GetFiles(At("f"), 40), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(FileUtils::GetArtFileNames(At("gone"), 1), engine::IOException);
}

TEST_F(FileUtilsTest, ListingFormAndBundleFiles) {
  Put("t/a.txt");
  Put("t/a.txt.meta");
  Put("t/s/b.assetbundle");
  Put("t/s/b.assetbundle.meta");
  Put("t/s/c.orvane3d");
  Put("t/s/d.txt");
  EXPECT_EQ(FileUtils::GetFiles(At("t"), FileUtils::SearchOption::TopDirectoryOnly), (List{At("t/a.txt")}));
  EXPECT_EQ(FileUtils::GetFiles(At("t"), FileUtils::SearchOption::AllDirectories),
            (List{At("t/a.txt"), At("t/s/b.assetbundle"), At("t/s/c.orvane3d"), At("t/s/d.txt")}));
  // The overload taking a search option reports a missing folder as nullopt, whereas the name
  // lists above throw for one.
  EXPECT_FALSE(FileUtils::GetFiles(At("gone"), FileUtils::SearchOption::AllDirectories));
  EXPECT_EQ(FileUtils::GetAllFiles(At("t")), (List{At("t/s/b.assetbundle"), At("t/s/c.orvane3d")}));
  EXPECT_FALSE(FileUtils::GetAllFiles(At("gone")));
  // Both calls on the missing folder have run by now, yet the count is 1, because GetAllFiles does
  // not log this text.
  EXPECT_EQ(world.log().Count("GetFiles : 目录不存在!"), 1u);
}

TEST_F(FileUtilsTest, DeleteFolderEmptiesNestedFoldersAndReadOnlyFilesButKeepsTheFolder) {
  Put("d/keep/deeper/ro.txt");
  FileSystem::SetReadOnly(At("d/keep/deeper/ro.txt"), true);
  // A chain of folders without files shows that removal does not depend on finding a file in each
  // folder.
  FileSystem::CreateDirectory(At("d/only/folders/inside"));
  Put("d/top.txt");
  FileUtils::DeleteFolder(At("d"));
  EXPECT_TRUE(FileSystem::DirectoryExists(At("d")));
  EXPECT_TRUE(FileSystem::GetFiles(At("d"), "*", true).empty());
  EXPECT_TRUE(FileSystem::GetDirectories(At("d")).empty());
  FileUtils::DeleteFolder(At("gone"));  // nothing to do
}

TEST_F(FileUtilsTest, CopiesKeepTheTargetSkipMetadataAndOverwrite) {
  Put("src/a.txt", "new");
  Put("src/a.txt.meta");
  Put("src/.svn/entries");
  Put("src/sub/b.png", "b");
  Put("dst/a.txt", "old");
  Put("dst/kept.txt", "kept");
  // The source ends in "/" here and has no slash in the next copy. Both forms must map "sub/b.png"
  // to the same relative place.
  FileUtils::CopyDirectory(At("src/"), At("dst"), "");
  EXPECT_EQ(FileSystem::ReadAllText(At("dst/a.txt")), "new");
  EXPECT_EQ(FileSystem::ReadAllText(At("dst/kept.txt")), "kept") << "the target is not deleted first";
  EXPECT_EQ(FileSystem::ReadAllText(At("dst/sub/b.png")), "b");
  EXPECT_FALSE(FileSystem::Exists(At("dst/a.txt.meta")));
  EXPECT_FALSE(FileSystem::DirectoryExists(At("dst/.svn")));

  FileUtils::CopyDirectory(At("src"), At("only"), ".png");
  EXPECT_FALSE(FileSystem::Exists(At("only/a.txt"))) << "the filter holds for the top folder";
  EXPECT_TRUE(FileSystem::Exists(At("only/sub/b.png")));
  FileUtils::CopyDirectory(At("src/*"), At("each"), "nothing matches");
  EXPECT_TRUE(FileSystem::Exists(At("each/sub/b.png"))) << "sub-folders are copied unfiltered";
  EXPECT_FALSE(FileSystem::Exists(At("each/a.txt")));

  Put("s/f.txt", "f");
  // The target has no trailing slash, so ".../out" plus "f.txt" becomes ".../outf.txt", although
  // the folder "out" is created too.
  FileUtils::CopyFileToFolder(At("s/f.txt"), At("out"), "");
  EXPECT_TRUE(FileSystem::Exists(At("outf.txt"))) << "the folder text is followed directly by the name";
  EXPECT_TRUE(FileSystem::DirectoryExists(At("out")));
  FileUtils::CopyFileToFolder(At("s/f.txt"), At("out/"), "zzz");
  EXPECT_FALSE(FileSystem::Exists(At("out/f.txt")));
}

TEST_F(FileUtilsTest, TextFilesAndTheirReadFailures) {
  FileUtils::CreateFile(root, "log.txt", "one");
  FileUtils::CreateFile(root, "log.txt", "two");
  EXPECT_EQ(FileSystem::ReadAllText(At("log.txt")), "one\ntwo\n");
  EXPECT_EQ(FileUtils::LoadFile(root, "log.txt"), "one\ntwo\n");
  EXPECT_EQ(FileUtils::LoadFileByArray(root, "log.txt"), (List{"one", "two"}));
  EXPECT_EQ(FileUtils::LoadFileByLine(root, "log.txt"), "one");

  EXPECT_FALSE(FileUtils::LoadFile(root, "none.txt"));
  // This must come before the LoadFileByArray call below, which adds a warning to the same log.
  EXPECT_EQ(world.log().entries().size(), 0u) << "LoadFile fails silently";
  EXPECT_FALSE(FileUtils::LoadFileByArray(root, "none.txt"));
  EXPECT_EQ(world.log().Count("warn\n"), 1u);
  EXPECT_EQ(FileUtils::LoadFileByLine(root, "none.txt"), "error");
  FileSystem::WriteAllText(At("empty.txt"), "");
  // An empty file and a missing one stay distinguishable: nullopt here, the text "error" above.
  EXPECT_FALSE(FileUtils::LoadFileByLine(root, "empty.txt"));

  FileUtils::CreateModelFile(root, "model.bin", {1, 2, 3, 4}, 2);
  // The length 3 is valid for these bytes, so only the existing file keeps the call from writing.
  FileUtils::CreateModelFile(root, "model.bin", {9, 9, 9}, 3);
  EXPECT_EQ(FileSystem::ReadAllBytes(At("model.bin")), (std::vector<uint8_t>{1, 2})) << "an existing file stays";
  // Two bytes are asked of a one-byte array. The next check shows that the length is refused
  // before a file is created.
  EXPECT_THROW(FileUtils::CreateModelFile(root, "m2.bin", {1}, 2), engine::ArgumentOutOfRangeException);
  EXPECT_FALSE(FileSystem::Exists(At("m2.bin")));
  FileUtils::DeleteFile(root, "model.bin");
  EXPECT_FALSE(FileUtils::isFileExist(At("model.bin")));
}

TEST_F(FileUtilsTest, PathsAndNames) {
  EXPECT_EQ(FileUtils::GetWWWFilePath("  a/b.txt \n"), "a/b.txt");
  // Only the platform changes in a copy of the current configuration, so the persistent path that
  // outPath uses below stays as set up.
  engine::ApplicationConfig c = engine::Application::config();
  c.platform = engine::RuntimePlatform::Android;
  engine::Application::Configure(c);
  EXPECT_EQ(FileUtils::GetWWWFilePath(" a/b.txt"), "assets/a/b.txt");

  EXPECT_EQ(FileUtils::outPath(), tmp / "persistent/ombrelClient");
  EXPECT_TRUE(FileSystem::DirectoryExists(tmp / "persistent/ombrelClient"));
  struct Case {
    std::vector<std::string> args;
    const char* name;
  };
  // "project-Alpha-2" splits into "project", "Alpha" and "2", and being the first match it hides
  // "project-Beta". "myproject-Zed" contains the word but does not begin with it, and a bare
  // "project" has no second piece.
  for (const Case& c : {Case{{"ombrel", "-x", "project-Alpha-2", "project-Beta"}, "Alpha"},
                        Case{{"ombrel", "myproject-Zed"}, ""}, Case{{"ombrel"}, ""}, Case{{"project"}, ""}}) {
    engine::CommandLine::Set(c.args);
    EXPECT_EQ(FileUtils::projectName(), c.name);
  }
}

TEST_F(FileUtilsTest, ModuleIndexIsTheLuaLoaders) {
  Put("lua/a/m.lua");
  Put("lua/a/b/m.lua");
  Put("lua/a/b/n.lua");
  // The folder's own files are recorded before those of "b", so the outer m.lua keeps the name. In
  // "b" the second m.lua comes before n.lua and stops the folder there.
  FileUtils::RecordDirectory(At("lua/a"), ".lua");
  EXPECT_EQ(FileUtils::modulePath().at("m"), At("lua/a/m.lua"));
  EXPECT_EQ(FileUtils::modulePath().count("n"), 0u) << "a duplicate ends that folder";
  EXPECT_EQ(world.log().Count("lua文件名重复:m 路径:" + At("lua/a/b/m.lua")), 1u);
  List folders, files;
  FileUtils::RecursiveDirectory(At("lua/a"), ".lua", folders, files);
  EXPECT_EQ(folders, (List{At("lua/a/b")}));
  // RecursiveDirectory only collects paths and takes no notice of repeated module names, so both
  // m.lua files and n.lua are listed.
  EXPECT_EQ(files, (List{At("lua/a/m.lua"), At("lua/a/b/m.lua"), At("lua/a/b/n.lua")}));
}

TEST_F(FileUtilsTest, LuaSeesTheToolsInsideTheClientFoldersOnly) {
  Put("f/one.png");
  Put("f/two.png");
  Put("f/s/three.png");
  // This folder is beside the client's folders, not below them, and its file is the one that the
  // refused calls try to reach.
  FileSystem::CreateDirectory(tmp / "victim");
  FileSystem::WriteAllText(tmp / "victim/keep.txt", "keep");
  engine::lua::LuaState state;
  state.Register(&Resource::RegisterResourcesLuaTypes);
  state.SetField("f", engine::Variant(At("f")));
  state.SetField("victim", engine::Variant(tmp / "victim"));
  // The type of the second argument picks the GetFiles overload: a number gives the quoted text, a
  // SearchOption gives a list. RecursiveDirectory fills the two Lua tables passed to it.
  auto r = state.DoString(R"(
    local U = OmbrelClient.Utils.FileUtils
    local O = OmbrelClient.Utils.FileUtils.SearchOption
    local all = U.GetFiles(f, O.AllDirectories)
    local folders, files = {}, {}
    U.RecursiveDirectory(f, ".png", folders, files)
    U.CreateFile(U.outPath, "report.txt", "line")
    return U.GetFiles(f, 4), #all, #U.GetFiles(f, O.TopDirectoryOnly), #folders, #files, U.LoadFile(U.outPath, "report.txt")
  )");
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[0].ToString(), "\"one\", \"two\", ");
  EXPECT_EQ(r[1].ToDouble(), 3);
  EXPECT_EQ(r[2].ToDouble(), 2);
  EXPECT_EQ(r[3].ToDouble(), 1);
  EXPECT_EQ(r[4].ToDouble(), 2) << "sub-folders are searched with the filter .lua";
  EXPECT_EQ(r[5].ToString(), "line\n");
  EXPECT_THROW(state.DoString("OmbrelClient.Utils.FileUtils.GetFiles(f, 'x')"), std::exception);

  // The calls cover an outside path as target, as source, as a name that climbs out with "..", and
  // as the root of a search.
  for (const char* call : {"OmbrelClient.Utils.FileUtils.DeleteFolder(victim)",
                           "OmbrelClient.Utils.FileUtils.DeleteFile(victim, 'keep.txt')",
                           "OmbrelClient.Utils.FileUtils.CopyFileToFolder(f .. '/one.png', victim .. '/', '')",
                           "OmbrelClient.Utils.FileUtils.CopyDirectory(f, victim .. '/copy', '')",
                           "OmbrelClient.Utils.FileUtils.CopyDirectory(victim, f .. '/stolen', '')",
                           "OmbrelClient.Utils.FileUtils.CreateFile(f, '../../../victim/keep.txt', 'x')",
                           "return OmbrelClient.Utils.FileUtils.LoadFile(victim, 'keep.txt')",
                           "return OmbrelClient.Utils.FileUtils.FindFiles('/', '')"}) {
    SCOPED_TRACE(call);
    try {
      state.DoString(call);
      FAIL() << "allowed";
    } catch (const std::exception& e) {
      // The message is checked as well, since a misspelt function name would also throw and could
      // pass for a refusal.
      EXPECT_NE(std::string(e.what()).find("outside the client's data and content folders"), std::string::npos)
          << e.what();
    }
  }
  // An exception alone does not prove that nothing happened first, so the disk is checked for
  // changed, added and copied files.
  EXPECT_EQ(FileSystem::ReadAllText(tmp / "victim/keep.txt"), "keep");
  EXPECT_EQ(FileSystem::GetFiles(tmp / "victim", "*", true).size(), 1u);
  EXPECT_FALSE(FileSystem::DirectoryExists(At("f/stolen")));
}

}  // namespace
}  // namespace OmbrelClient::Utils
