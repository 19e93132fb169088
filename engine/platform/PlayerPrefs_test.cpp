#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/base/EngineContext.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  EngineContext engine;  // preferences and application state of this test only
  TempFolder dir{"prefs-test"};
  std::string data = dir / "persistent";
  void SetUp() override {
    ApplicationConfig cfg;
    cfg.persistentDataPath = data;
    Application::Configure(cfg);
  }
};

TEST_F(PlayerPrefsTest, TypedValuesSurviveASaveAndReload) {
  PlayerPrefs::SetInt("OmbrelQualityLevel", 2);
  PlayerPrefs::SetInt("min", INT32_MIN);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetFloat("whole", 5.0f);  // stays a float, not an int
  PlayerPrefs::SetString("name", "r\xC3\xB4le \"1\"");
  PlayerPrefs::Save();
  EXPECT_TRUE(FileSystem::Exists(data + "/prefs.json"));  // the folder was made

  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("OmbrelQualityLevel", -1), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("whole", -1.0f), 5.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "r\xC3\xB4le \"1\"");
}

TEST_F(PlayerPrefsTest, MismatchedTypesAndMissingKeysGiveTheDefault) {
  PlayerPrefs::SetString("s", "7");
  PlayerPrefs::SetInt("i", 7);
  EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("absent", 9), 9);
  EXPECT_TRUE(PlayerPrefs::HasKey("s"));
  PlayerPrefs::SetInt("s", 1);  // a new type replaces the old
  EXPECT_EQ(PlayerPrefs::GetInt("s"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("s", "none"), "none");
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreLostAndDeletionsPersist) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::Save();
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::DeleteKey("a");
  PlayerPrefs::Reload();
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));

  PlayerPrefs::DeleteKey("a");
  PlayerPrefs::Flush();
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, CorruptFilesAreReadAsEmptyWithAWarning) {
  FileSystem::CreateDirectory(data);
  const char* bad[] = {"{\"a\": 1,", "[1, 2]", "\x01\x02garbage", ""};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    FileSystem::WriteAllText(data + "/prefs.json", text);
    PlayerPrefs::Reload();
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(log.Count("prefs.json", static_cast<int>(LogType::Warning)), 1u) << log.Dump();
  }
  // Entries of the wrong kind are dropped one by one; the rest is kept.
  FileSystem::WriteAllText(data + "/prefs.json",
                           R"({"ok": 4, "big": 4294967296, "list": [1], "flag": true, "f": 1e300, "s": "x"})");
  PlayerPrefs::Reload();
  LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("ok"), 4);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "x");
  EXPECT_FALSE(PlayerPrefs::HasKey("big") || PlayerPrefs::HasKey("list") || PlayerPrefs::HasKey("flag") ||
               PlayerPrefs::HasKey("f"));
  EXPECT_EQ(log.Count("", static_cast<int>(LogType::Warning)), 4u) << log.Dump();

  PlayerPrefs::SetInt("fresh", 1);  // saving replaces the damaged file
  PlayerPrefs::Save();
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("ok"), 4);
}

TEST_F(PlayerPrefsTest, SaveFailureThrowsAndFlushLogs) {
  FileSystem::WriteAllText(dir / "blocker", "");
  ApplicationConfig cfg;
  cfg.persistentDataPath = dir / "blocker/sub";  // a file is in the way
  Application::Configure(cfg);
  PlayerPrefs::SetInt("k", 1);
  EXPECT_THROW(PlayerPrefs::Save(), IOException);
  LogCapture log;
  PlayerPrefs::Flush();
  EXPECT_EQ(log.ErrorCount(), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);  // still pending in memory
}

TEST_F(PlayerPrefsTest, EachPersistentFolderHasItsOwnValues) {
  PlayerPrefs::SetInt("k", 1);
  PlayerPrefs::Save();
  ApplicationConfig cfg;
  cfg.persistentDataPath = dir / "other";
  Application::Configure(cfg);
  EXPECT_FALSE(PlayerPrefs::HasKey("k"));
  EXPECT_EQ(PlayerPrefs::FilePath(), dir / "other/prefs.json");
  cfg.persistentDataPath = data;
  Application::Configure(cfg);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
}

}  // namespace
}  // namespace engine
