/*
 * Checks the file helper against real files in a temporary folder, with the engine's application
 * settings switched to imitate each platform kind. The first tests compare the path builders with
 * templates and try names that must not leave their folder. The next ones set up the same few
 * files for each kind and verify which copy a read finds and which errors it logs, with a zip
 * archive playing the package on Android. The rest cover path texts, writes, folder copies and
 * listings, including links that lead back up the tree. Log messages are compared as text, so
 * rewording one in the helper breaks tests here.
 */
#include "resources/Q7QFileUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/EngineContext.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Path.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/ZipWriter.h"
#include "resources/ZipFileReader_Andorid.h"

namespace OmbrelClient::Utils {
namespace {

using engine::Application;
using engine::ApplicationConfig;
using engine::FileSystem;
using engine::RuntimePlatform;
using Bytes = Q7QFileUtil::Bytes;

Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Makes the folder first, so the tests can name nested files without preparing their parents.
void Write(const std::string& path, std::string_view text) {
  FileSystem::CreateDirectory(engine::Path::GetDirectoryName(path));
  FileSystem::WriteAllText(path, text);
}

class Q7QFileUtilTest : public ::testing::Test {
 protected:
  // Declared first and so destroyed last, after the engine context and the log capture.
  engine::TempFolder tmp{"q7q"};
  engine::EngineContext engine;  // the engine state this test uses
  engine::LogCapture log;

  // The platform settings are changed through static calls; resetting them keeps one test's
  // platform from reaching the next.
  void TearDown() override { Application::Reset(); }

  // Given a package path on Android, Application::dataPath() reports that package and not the
  // dataPath argument; the path test asserts this for its "android" case.
  void Configure(RuntimePlatform platform, const std::string& dataPath, const std::string& packagePath = {},
                 const std::string& persistent = {}) {
    ApplicationConfig c;
    c.platform = platform;
    // The default lies in the fixture's folder; the read-rule tests pass their own, because they
    // use a fresh folder per case.
    c.persistentDataPath = persistent.empty() ? tmp / "persistent" : persistent;
    c.dataPath = dataPath;
    c.packagePath = packagePath;
    Application::Configure(c);
  }
};

// ---- paths per platform kind ----

struct PathCase {
  const char* kind;
  RuntimePlatform platform;
  const char* dataPath;  // relative to the temp folder
  bool package;          // the data path is the application package
  // Expected forms: {P}, {D} and {S} stand for the persistent, data and
  // packaged-content paths, {D/..} for the data path up to its last '/'.
  const char* DataPath;
  const char* AppContentPath;
  const char* WWWContentPath;
};

// Fills a template with real paths. With D as "/t/proj/Assets", "{D/..}/ombrelclient/" becomes
// "/t/proj/ombrelclient/". The search resumes behind each inserted value, so a path that happened
// to contain the same token would not be expanded again.
std::string Expand(std::string s, const std::string& P, const std::string& D, const std::string& S) {
  const std::pair<std::string, std::string> tokens[] = {
      {"{P}", P}, {"{D}", D}, {"{S}", S}, {"{D/..}", D.substr(0, D.rfind('/'))}};
  for (const auto& [token, value] : tokens)
    for (size_t at = s.find(token); at != std::string::npos; at = s.find(token, at + value.size()))
      s.replace(at, token.size(), value);
  return s;
}

TEST_F(Q7QFileUtilTest, PathsFollowThePlatformKind) {
  const PathCase cases[] = {
      {"android", RuntimePlatform::Android, "app.apk", true, "{P}/ombrelclient/", "jar:file://{D}!/assets/",
       "jar:file://{D}!/assets/"},
      {"ios", RuntimePlatform::IPhonePlayer, "app", false, "{P}/ombrelclient/", "{D}/Raw/", "{D}/Raw/"},
      {"windows player", RuntimePlatform::WindowsPlayer, "game_data", false, "{S}/", "{D}/StreamingAssets/",
       "file://{D}/StreamingAssets/"},
      {"editor", RuntimePlatform::LinuxEditor, "proj/Assets", false, "{D/..}/ombrelclient/", "{D}/StreamingAssets/",
       "file://{D}/StreamingAssets/"},
      {"other player", RuntimePlatform::LinuxPlayer, "game", false, "c:/ombrelclient/", "{D}/StreamingAssets/",
       "file://{D}/StreamingAssets/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string d = tmp / c.dataPath;
    if (c.package)
      Configure(c.platform, tmp.path(), d);
    else
      Configure(c.platform, d);
    // Read back from the engine because the packaged-content path is derived there and differs by
    // platform.
    const std::string P = Application::persistentDataPath(), D = Application::dataPath(),
                      S = Application::streamingAssetsPath();
    // Stops at a wrongly configured case, before the comparisons below could fail for a misleading
    // reason.
    ASSERT_EQ(D, d);
    const std::string dataPath = Expand(c.DataPath, P, D, S);
    EXPECT_EQ(Q7QFileUtil::DataPath(), dataPath);
    EXPECT_EQ(Q7QFileUtil::BundleDataPathNew(), dataPath + "assetbundles/");
    EXPECT_EQ(Q7QFileUtil::WWWDataPath(), "file://" + dataPath);
    EXPECT_EQ(Q7QFileUtil::WWWBundleDataPathNew(), "file://" + dataPath + "assetbundles/");
    EXPECT_EQ(Q7QFileUtil::AppContentPath(), Expand(c.AppContentPath, P, D, S));
    EXPECT_EQ(Q7QFileUtil::BundleContentPathNew(), S + "/assetbundles/");
    EXPECT_EQ(Q7QFileUtil::WWWContentPath(), Expand(c.WWWContentPath, P, D, S));
    EXPECT_EQ(Q7QFileUtil::WWWBundleContentPathNew(), Expand(c.WWWContentPath, P, D, S) + "assetbundles/");
    // The same form is expected on every kind, including the doubled slash at the end.
    EXPECT_EQ(Q7QFileUtil::StorePath(), "jar:file://" + D + "!/assets//");
  }
}

TEST_F(Q7QFileUtilTest, AJoinedNameMustStayBelowItsFolder) {
  struct Case {
    // A std::string and not a character pointer, so that a name can hold a NUL. The last case
    // passes its length, 11, made up of "heroes" (6), the NUL and ".txt" (4); without it the name
    // would end after 6.
    std::string name;
    bool below;
  } cases[] = {
      {"heroes", true},
      {"ui/panel.assetbundle", true},
      {"a/../b", true},  // climbs back, but never above the start
      {"./a", true},
      {"", true},         // the folder itself
      {"..", false},
      {"../secret", false},
      {"a/../../secret", false},
      {"..\\secret", false},  // '\' is a separator to the client's readers
      {"/etc/passwd", false},
      {"\\etc\\passwd", false},
      {std::string("heroes\0.txt", 11), false},  // the file system would read a shorter name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case, so the counts of zero and one below belong to this name alone.
    log.Clear();
    auto joined = Q7QFileUtil::JoinBelow("/data/assetbundles/", c.name);
    if (c.below) {
      ASSERT_TRUE(joined);
      // The name comes back exactly as passed, "a/../b" and "./a" included: the check does not
      // tidy it.
      EXPECT_EQ(*joined, "/data/assetbundles/" + c.name);
      EXPECT_EQ(log.ErrorCount(), 0u);
    } else {
      EXPECT_FALSE(joined);
      EXPECT_EQ(log.Count("refused a name that leaves its folder /data/assetbundles/: ",
                          static_cast<int>(engine::LogType::Error)),
                1u)
          << log.Dump();
    }
  }
}

TEST_F(Q7QFileUtilTest, OnAndroidThePackagedBundleFolderIsInsideThePackage) {
  Configure(RuntimePlatform::Android, tmp.path(), tmp / "app.apk");
  const std::string pkg = tmp / "app.apk";
  EXPECT_EQ(Q7QFileUtil::BundleContentPathNew(), "jar:file://" + pkg + "!/assets/assetbundles/");
  EXPECT_EQ(Q7QFileUtil::DataPath(), tmp / "persistent/ombrelclient/");
}

// ---- the read rule per platform kind ----

// Where a kind keeps its data folder and its packaged content, as real folders
// of the temp tree (Android's packaged content is the package zip).
struct ReadCase {
  const char* kind;
  RuntimePlatform platform;
  // When set, each file is visible through both roots, which changes the expected text, the number
  // of logged misses and the existence checks.
  bool sameFolder;  // the data folder is the packaged folder (Windows player)
};

class ReadRuleTest : public Q7QFileUtilTest {
 protected:
  // Sets the kind up with "both.txt" in both places (different texts),
  // "data.txt" only in the data folder and "pkg/only.txt" only packaged.
  void Arrange(const ReadCase& c, const engine::TempFolder& root) {
    // Packaged members sit below "assets/" in the archive, while the helper is asked for them
    // without that prefix. The manifest lies outside it, as in a real package.
    if (c.platform == RuntimePlatform::Android) {
      engine::ZipWriter zip;
      zip.AddText("assets/both.txt", "packaged both");
      zip.AddText("assets/pkg/only.txt", "packaged only");
      zip.AddText("AndroidManifest.xml", "<manifest/>");
      zip.Save(root / "app.apk");
      Configure(c.platform, root.path(), root / "app.apk", root / "persistent");
    } else {
      const std::string d = c.platform == RuntimePlatform::LinuxEditor ? root / "proj/Assets" : root / "app";
      Configure(c.platform, d, {}, root / "persistent");
      const std::string content =
          c.platform == RuntimePlatform::IPhonePlayer ? d + "/Raw/" : d + "/StreamingAssets/";
      // A failed ASSERT leaves only Arrange; the calling test carries on with its remaining
      // checks.
      ASSERT_EQ(Q7QFileUtil::AppContentPath(), content);
      Write(content + "both.txt", "packaged both");
      Write(content + "pkg/only.txt", "packaged only");
    }
    // With one shared folder this write would replace the "packaged both" text that the test
    // expects to read there.
    if (!c.sameFolder) Write(Q7QFileUtil::DataPath() + "both.txt", "data both");
    // Written for the shared folder too, which is why "data.txt" is then found as packaged content
    // as well.
    Write(Q7QFileUtil::DataPath() + "data.txt", "data only");
    // Drops whatever the preparation logged, so the test counts only messages from its own reads.
    log.Clear();
  }
};

TEST_F(ReadRuleTest, DataFolderFirstPackagedContentSecond) {
  const ReadCase cases[] = {
      {"android", RuntimePlatform::Android, false},
      {"ios", RuntimePlatform::IPhonePlayer, false},
      {"windows player", RuntimePlatform::WindowsPlayer, true},
      {"editor", RuntimePlatform::LinuxEditor, false},
      {"other player", RuntimePlatform::LinuxPlayer, false},
  };
  // The other-player data folder "c:/ombrelclient/" is relative: each case runs in its own temp folder.
  struct RestoreCwd {
    std::filesystem::path cwd = std::filesystem::current_path();
    // Runs on each way out of the test, so a changed working directory cannot leak into later
    // tests.
    ~RestoreCwd() { std::filesystem::current_path(cwd); }
  } restore;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    engine::TempFolder where{"q7q-read"};
    std::filesystem::current_path(where.path());
    Arrange(c, where);

    EXPECT_EQ(Q7QFileUtil::ReadBytesFromAssetsPath("data.txt"), B("data only"));
    // The text tells which copy was read: the data folder's wins wherever the two folders differ.
    EXPECT_EQ(Q7QFileUtil::ReadBytesFromAssetsPath("both.txt"), B(c.sameFolder ? "packaged both" : "data both"));
    EXPECT_EQ(log.ErrorCount(), 0u) << log.Dump();

    EXPECT_EQ(Q7QFileUtil::ReadBytesFromAssetsPath("pkg/only.txt"), B("packaged only"));
    // The data-folder miss is logged even when the package has the file (the
    // Windows player's data folder is its packaged folder: no miss there).
    const size_t misses = c.sameFolder ? 0u : 1u;
    EXPECT_EQ(log.Count("Can't find assetbundle in persistentDataPath: " + Q7QFileUtil::DataPath() + "pkg/only.txt",
                        static_cast<int>(engine::LogType::Error)),
              misses)
        << log.Dump();
    // The total equals the expected misses, so finding the file in the package logged no further
    // error.
    EXPECT_EQ(log.ErrorCount(), misses) << log.Dump();

    log.Clear();
    EXPECT_EQ(Q7QFileUtil::ReadBytesFromAssetsPath("none.txt"), std::nullopt);
    const std::string packaged = c.platform == RuntimePlatform::Android
                                     ? Application::dataPath() + "/assets/none.txt"
                                     : Q7QFileUtil::AppContentPath() + "none.txt";
    EXPECT_TRUE(log.Contains("Can't find assetbundle in streamingAssetsPath: " + packaged)) << log.Dump();
    EXPECT_EQ(Q7QFileUtil::ReadStringFromAssetsPath("none.txt"), "");
    EXPECT_TRUE(log.Contains("Can't ReadStringFromAssetsPath:none.txt"));
    EXPECT_EQ(Q7QFileUtil::ReadStringFromAssetsPath("pkg\\only.txt"), "packaged only") << "backslashes read as '/'";

    EXPECT_TRUE(Q7QFileUtil::GetFileExistInStreamingAssetsPath("pkg/only.txt"));
    EXPECT_EQ(Q7QFileUtil::GetFileExistInStreamingAssetsPath("data.txt"), c.sameFolder);
    EXPECT_TRUE(Q7QFileUtil::GetFileExistInPersistantDataPath("data.txt"));
    EXPECT_EQ(Q7QFileUtil::GetFileExistInPersistantDataPath("pkg/only.txt"), c.sameFolder);
    // Goes back before "where" is destroyed at the end of the iteration, so the process does not
    // stand in a folder that is going away.
    std::filesystem::current_path(restore.cwd);
    Application::Reset();
  }
}

// ---- the application package on Android ----

TEST_F(Q7QFileUtilTest, PackagedFilesReadFromThePackageGiveExactlyTheirBytes) {
  // The zeros at the start, in the middle and near the end would cut the data short if a reader
  // treated it as a C string.
  Bytes binary = {0x00, 0x01, 0xFF, 0x00, 0x7F, 0x80, 0x00, 0x00, 0x0A, 0x0D};  // 10 bytes, zeros inside
  Bytes large(200000);
  // A reproducible pattern that varies from byte to byte: index 0 gives 0, index 1 gives 7919 >> 3
  // = 989, stored as 221, and index 2 gives 1979, stored as 187. Lost or shifted blocks therefore
  // show up in the comparison.
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>((i * 7919) >> 3);
  engine::ZipWriter zip;
  zip.AddText("assets/ten.txt", "0123456789");
  // One binary member goes in stored and the other with the flag set, so both forms are read back.
  zip.Add("assets/bin/raw.bytes", binary, false);
  zip.Add("assets/bin/large.bytes", large, true);
  zip.AddText("assets/empty.txt", "");
  zip.Save(tmp / "app.apk");
  Configure(RuntimePlatform::Android, tmp.path(), tmp / "app.apk");

  const std::pair<const char*, Bytes> cases[] = {
      {"ten.txt", B("0123456789")}, {"bin/raw.bytes", binary}, {"bin/large.bytes", large}, {"empty.txt", {}}};
  for (const auto& [path, expected] : cases) {
    SCOPED_TRACE(path);
    // Starts with content, to show that Read replaces the buffer and does not append; for
    // "empty.txt" it has to end up empty.
    Bytes bytes = {1, 2, 3};
    ASSERT_TRUE(ZipFileReader_Andorid::Read(path, bytes));
    EXPECT_EQ(bytes, expected) << "no terminating byte is appended";
    EXPECT_EQ(Q7QFileUtil::ReadFileFromStreamingAssetPath(path), expected);
  }
  // Goes through the whole rule: the data folder has no such file, then the package gives 10
  // characters, not 11.
  EXPECT_EQ(Q7QFileUtil::ReadStringFromAssetsPath("ten.txt").size(), 10u);
}

TEST_F(Q7QFileUtilTest, AMissingPackageOrMemberIsLoggedAndFalse) {
  engine::ZipWriter zip;
  zip.AddText("assets/a.txt", "a");
  zip.Save(tmp / "app.apk");

  Configure(RuntimePlatform::Android, tmp.path(), tmp / "missing.apk");
  Bytes bytes;
  EXPECT_FALSE(ZipFileReader_Andorid::Read("a.txt", bytes));
  EXPECT_FALSE(ZipFileReader_Andorid::FileExist("a.txt"));
  // One message for each of the two calls above.
  EXPECT_EQ(log.Count("zip package not found: " + (tmp / "missing.apk"), static_cast<int>(engine::LogType::Error)),
            2u);

  // A package that opens later is taken then: the failed open was not kept.
  Configure(RuntimePlatform::Android, tmp.path(), tmp / "app.apk");
  log.Clear();
  EXPECT_TRUE(ZipFileReader_Andorid::FileExist("a.txt"));
  EXPECT_FALSE(ZipFileReader_Andorid::FileExist("b.txt"));
  EXPECT_FALSE(ZipFileReader_Andorid::Read("b.txt", bytes));
  EXPECT_TRUE(bytes.empty());
  // FileExist and Read each log the missing "b.txt" once, and the successful look at "a.txt" adds
  // nothing.
  EXPECT_EQ(log.Count("zip file not found: " + (tmp / "app.apk") + "/assets/b.txt"), 2u) << log.Dump();
  EXPECT_FALSE(ZipFileReader_Andorid::FileExist("")) << "the folder itself is no member";
}

TEST_F(Q7QFileUtilTest, ADamagedPackageMemberRaises) {
  // A stored member whose data was overwritten fails its checksum.
  engine::ZipWriter zip;
  zip.Add("assets/a.txt", B("abcdefghijklmnopqrstuvwxyz"), false);
  Bytes archive = zip.ToBytes();
  std::string text(archive.begin(), archive.end());
  // The member is stored, so its text appears unchanged in the archive and can be located by a
  // search.
  const size_t at = text.find("abcdefghij");
  ASSERT_NE(at, std::string::npos);
  // Turns the 'd' into 'X'. The length and the recorded checksum stay as they were, so only
  // checking the content can reveal the change.
  archive[at + 3] = 'X';
  FileSystem::WriteAllBytes(tmp / "bad.apk", archive);
  Configure(RuntimePlatform::Android, tmp.path(), tmp / "bad.apk");
  Bytes bytes;
  // Damage raises, unlike a missing member, which is logged and gives false.
  EXPECT_THROW(ZipFileReader_Andorid::Read("a.txt", bytes), engine::IOException);
}

// ---- path texts ----

TEST_F(Q7QFileUtilTest, PathTexts) {
  // Each row holds a path and the expected results of the three path functions. In "d/x." the lone
  // dot is where the path is cut, giving "d/x", but it is not an extension, so the file name stays
  // "x.".
  struct Case {
    const char* path;
    const char* fileNameFromPath;
    const char* directoryName;
    const char* withoutExt;
  };
  const Case cases[] = {
      {"a/b.c/d", "a/b", "a/b.c", "d"},       // the cut is at the last dot, even in a folder name
      {"a/b", "a/b", "a", "b"},
      {"a\\b\\c.txt", "a/b/c", "a/b", "c"},  // backslashes are separators
      {"name", "name", "name", "name"},
      {"d/x.txt.txt", "d/x.txt", "d", "x"},  // every occurrence of the extension goes
      {"d/x.", "d/x", "d", "x."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Q7QFileUtil::GetFileNameFromPath(c.path), c.fileNameFromPath);
    EXPECT_EQ(Q7QFileUtil::GetDirectoryNameFromPath(c.path), c.directoryName);
    EXPECT_EQ(Q7QFileUtil::GetFileNameWithOutExt(c.path), c.withoutExt);
  }
  // A trailing backslash is turned into a slash and not dropped.
  EXPECT_EQ(Q7QFileUtil::NormalizePath("a\\b/c\\"), "a/b/c/");
  Configure(RuntimePlatform::LinuxEditor, tmp / "proj/Assets");
  EXPECT_EQ(Q7QFileUtil::GetPathRelativeAssets(tmp / "proj/Assets/UI/x.prefab"), "Assets/UI/x.prefab");
}

TEST_F(Q7QFileUtilTest, BundleUrlInsideThePackageIsSetOnceAndWritable) {
  // Read before Configure, so the value is built from the data path in force at this point.
  const std::string first = Q7QFileUtil::BUNDLE_URL_CLIENT_INSIDE();
  EXPECT_NE(first.find("!assets/assetbundles/"), std::string::npos);
  Configure(RuntimePlatform::Android, tmp.path(), tmp / "other.apk");
  EXPECT_EQ(Q7QFileUtil::BUNDLE_URL_CLIENT_INSIDE(), first) << "fixed on the first use of the class";
  Q7QFileUtil::set_BUNDLE_URL_CLIENT_INSIDE("x");
  EXPECT_EQ(Q7QFileUtil::BUNDLE_URL_CLIENT_INSIDE(), "x");
  // Puts the starting value back, so the override does not outlast the test.
  Q7QFileUtil::set_BUNDLE_URL_CLIENT_INSIDE(first);
}

// ---- writing and copying ----

TEST_F(Q7QFileUtilTest, WritesCreateTheirFolderAndReplaceTheFile) {
  const std::string file = tmp / "w/x/y.bin";
  Q7QFileUtil::write2File(file, B("first, longer"));
  // The second text is shorter, 6 bytes against 13, so a write that did not shorten the file would
  // leave a tail behind.
  Q7QFileUtil::write2File(file, B("second"));
  EXPECT_EQ(FileSystem::ReadAllBytes(file), B("second"));
  EXPECT_TRUE(log.Contains("write2File : " + file));

  Bytes bytes;
  EXPECT_TRUE(Q7QFileUtil::readFile(file, bytes));
  EXPECT_EQ(bytes, B("second"));
  EXPECT_THROW(Q7QFileUtil::readFile(tmp / "none", bytes), engine::IOException);

  // The folder "c" does not exist yet; copy2File has to make it.
  Q7QFileUtil::copy2File(file, tmp / "c/copy.bin");
  EXPECT_EQ(FileSystem::ReadAllBytes(tmp / "c/copy.bin"), B("second"));

  // CopyFile turns the backslashes into '/' before it opens the file, and the target exists by
  // now, so this also covers overwriting.
  EXPECT_TRUE(Q7QFileUtil::CopyFile(tmp / "w\\x\\y.bin", tmp / "c/copy.bin"));
  EXPECT_FALSE(Q7QFileUtil::CopyFile(tmp / "none", tmp / "c/copy2.bin"));
  EXPECT_TRUE(log.Contains("Q7QFileUtil CopyFile Error, oldPath is error:" + (tmp / "none")));
  EXPECT_FALSE(FileSystem::Exists(tmp / "c/copy2.bin"));
  EXPECT_THROW(Q7QFileUtil::CopyFile(file, tmp / "nofolder/copy.bin"), engine::IOException)
      << "CopyFile creates no folder";

  Configure(RuntimePlatform::LinuxEditor, tmp / "proj/Assets");
  // Made by the test, because the text writers do no folder creation of their own before handing
  // the path on.
  FileSystem::CreateDirectory(Q7QFileUtil::DataPath());
  Q7QFileUtil::WriteStringInPersistantDataPath("v.txt", "ü");
  EXPECT_EQ(FileSystem::ReadAllBytes(Q7QFileUtil::DataPath() + "v.txt"), B("ü")) << "UTF-8, no byte-order mark";

  Q7QFileUtil::DeleteFile(tmp / "c\\copy.bin");
  EXPECT_FALSE(FileSystem::Exists(tmp / "c/copy.bin"));
}

TEST_F(Q7QFileUtilTest, CreateDirectoryForFilePathCreatesTheFoldersOnly) {
  Q7QFileUtil::CreateDirectoryForFilePath(tmp / "a\\b/c.txt");
  EXPECT_TRUE(FileSystem::DirectoryExists(tmp / "a/b"));
  EXPECT_FALSE(FileSystem::Exists(tmp / "a/b/c.txt"));
  // The last piece must not have become a folder, which would block writing the file later.
  EXPECT_FALSE(FileSystem::DirectoryExists(tmp / "a/b/c.txt"));
}

TEST_F(Q7QFileUtilTest, Copy2DirectorySkipsMetadataAndFiltersFiles) {
  // The tree mixes ordinary files at three depths with names the copy skips, at the top as well as
  // inside sub-folders.
  const std::string x = tmp / "x";
  Write(x + "/top.txt", "top");
  Write(x + "/s1/a.lua", "a");
  Write(x + "/s1/b.txt", "b");
  Write(x + "/s1/b.txt.meta", "meta");
  Write(x + "/s1/deep/c.lua", "c");
  Write(x + "/s2/d.txt", "d");
  Write(x + "/.git/config", "g");
  Write(x + "/s2/.svn/e", "e");
  Write(x + "/s2/x.DS_Stroe", "ds");

  // "x/*": every sub-folder, unfiltered; none of x's own files.
  Q7QFileUtil::copy2Directory(x + "/*", tmp / "star", "");
  EXPECT_FALSE(FileSystem::Exists(tmp / "star/top.txt"));
  EXPECT_TRUE(FileSystem::Exists(tmp / "star/s1/a.lua"));
  EXPECT_TRUE(FileSystem::Exists(tmp / "star/s1/deep/c.lua"));
  EXPECT_TRUE(FileSystem::Exists(tmp / "star/s2/d.txt"));
  EXPECT_FALSE(FileSystem::Exists(tmp / "star/s1/b.txt.meta"));
  EXPECT_FALSE(FileSystem::DirectoryExists(tmp / "star/s2/.svn"));
  EXPECT_FALSE(FileSystem::Exists(tmp / "star/s2/x.DS_Stroe"));
  EXPECT_TRUE(FileSystem::DirectoryExists(tmp / "star/.git")) << "the x/* form copies every sub-folder";

  // A filter applies to the top folder's files; sub-folders are copied whole.
  Write(tmp / "out/stale.txt", "stale");
  // The trailing slash selects the ordinary form, which filters and skips at the top level.
  // "top.txt" fails the ".lua" filter, but "s1/b.txt" arrives because the recursive call passes an
  // empty one.
  Q7QFileUtil::copy2Directory(x + "/", tmp / "out", ".lua");
  EXPECT_FALSE(FileSystem::Exists(tmp / "out/stale.txt")) << "an existing target is cleared first";
  EXPECT_FALSE(FileSystem::Exists(tmp / "out/top.txt"));
  EXPECT_TRUE(FileSystem::Exists(tmp / "out/s1/b.txt"));
  EXPECT_FALSE(FileSystem::DirectoryExists(tmp / "out/.git"));

  // A folder link back up the tree is not followed: the copy ends, without it.
  std::filesystem::create_directory_symlink(x, x + "/s1/loop");
  Q7QFileUtil::copy2Directory(x + "/", tmp / "looped", "");
  EXPECT_TRUE(FileSystem::Exists(tmp / "looped/s1/deep/c.lua"));
  EXPECT_FALSE(FileSystem::DirectoryExists(tmp / "looped/s1/loop"));

  // An empty source onto an existing target leaves no target folder.
  FileSystem::CreateDirectory(tmp / "empty");
  // The target exists, so it is deleted, and no entry follows that would create it again.
  Q7QFileUtil::copy2Directory(tmp / "empty", tmp / "out", "");
  EXPECT_FALSE(FileSystem::DirectoryExists(tmp / "out"));
}

// ---- listings ----

TEST_F(Q7QFileUtilTest, ListingsWalkBreadthFirstAndLeaveOutMetaFilesWhenFiltering) {
  const std::string f = tmp / "f";
  Write(f + "/b.png", "");
  Write(f + "/a.png.meta", "");
  Write(f + "/Icon.PNG", "");
  Write(f + "/s/c.png", "");
  Write(f + "/s/t/d.png", "");
  Write(f + "/u/e.png", "");

  // Reduces a listing to its names in order. It dereferences the optional unchecked, so the folder
  // must exist.
  auto names = [](const std::optional<std::vector<Q7QFileUtil::FileEntry>>& entries) {
    std::vector<std::string> out;
    for (const auto& e : *entries) out.push_back(e.Name);
    return out;
  };
  auto all = Q7QFileUtil::GetFileInfosByExts(f, std::nullopt, true);
  ASSERT_TRUE(all);
  // 'I' sorts before 'a' in byte order, which puts "Icon.PNG" first. The next level gives "c.png"
  // from "s" and "e.png" from "u", and only then comes "d.png" from "s/t".
  EXPECT_EQ(names(all), (std::vector<std::string>{"Icon.PNG", "a.png.meta", "b.png", "c.png", "e.png", "d.png"}))
      << "breadth first; without a list the .meta files come too";
  EXPECT_EQ((*all)[2].FullName, f + "/b.png");
  EXPECT_EQ((*all)[2].Extension, ".png");

  auto png = Q7QFileUtil::GetFileInfosByExts(f, std::vector<std::string>{".png"}, false);
  EXPECT_EQ(names(png), (std::vector<std::string>{"b.png"})) << "extensions compare case-sensitively";
  // The trailing backslash and the upper-case part are both accepted. "a.png.meta" contains "png"
  // too but is left out as a ".meta" file.
  auto byName = Q7QFileUtil::GetFileInfosByName(f + "\\", "PNG", true);
  EXPECT_EQ(names(byName), (std::vector<std::string>{"Icon.PNG", "b.png", "c.png", "e.png", "d.png"}));

  // A folder link back up the tree is not entered, so the walk ends; a linked
  // file is listed as a file.
  std::filesystem::create_directory_symlink(f, f + "/s/loop");
  // A link to a file, in contrast to the folder link above; it appears under its own name within
  // "u".
  std::filesystem::create_symlink(f + "/b.png", f + "/u/linked.png");
  EXPECT_EQ(names(Q7QFileUtil::GetFileInfosByExts(f, std::nullopt, true)),
            (std::vector<std::string>{"Icon.PNG", "a.png.meta", "b.png", "c.png", "e.png", "linked.png", "d.png"}));

  log.Clear();
  EXPECT_EQ(Q7QFileUtil::GetFileInfosByName(tmp / "none", "x", true), std::nullopt);
  EXPECT_EQ(Q7QFileUtil::GetFileInfosByExts(tmp / "none", std::nullopt, true), std::nullopt);
  // Two, since the search by name logs the same text as the search by extension.
  EXPECT_EQ(log.Count("Q7QFileUtil GetFileInfosByExts fullPath is invaild:" + (tmp / "none"),
                      static_cast<int>(engine::LogType::Error)),
            2u);
}

}  // namespace
}  // namespace OmbrelClient::Utils
