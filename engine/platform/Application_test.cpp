/*
 * Checks what Application reports after Configure for each platform kind, how it cleans up folder
 * texts, and how frame-rate and quit requests behave. The fixture gives each test its own engine,
 * so nothing set in one test reaches the next. Tests write through the static setters and read
 * back through the static getters. The frame-rate test also runs a FrameLoop, because the value
 * then lives in the loop and both sides must agree.
 */
#include "engine/platform/Application.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/base/EngineContext.h"
#include "engine/runtime/FrameLoop.h"

namespace engine {
namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  EngineContext engine;  // application state of this test only
};

TEST_F(ApplicationTest, PathsAndFlagsPerPlatformKind) {
  struct Case {
    RuntimePlatform platform;
    const char* dataPath;
    const char* streamingAssets;
    bool mobile, editor;
  } cases[] = {
      {RuntimePlatform::Android, "/pkg/app.apk", "jar:file:///pkg/app.apk!/assets", true, false},
      {RuntimePlatform::IPhonePlayer, "/app/Data", "/app/Data/Raw", true, false},
      {RuntimePlatform::WindowsPlayer, "/app/Data", "/app/Data/StreamingAssets", false, false},
      {RuntimePlatform::WindowsEditor, "/app/Data", "/app/Data/StreamingAssets", false, true},
      {RuntimePlatform::OSXEditor, "/app/Data", "/app/Data/StreamingAssets", false, true},
      {RuntimePlatform::LinuxEditor, "/app/Data", "/app/Data/StreamingAssets", false, true},
      {RuntimePlatform::LinuxPlayer, "/app/Data", "/app/Data/StreamingAssets", false, false},
      {RuntimePlatform::OSXPlayer, "/app/Data", "/app/Data/StreamingAssets", false, false},
  };
  for (const auto& c : cases) {
    // The rows share the same expectation lines, so a failure prints the numeric platform id to
    // tell them apart.
    SCOPED_TRACE(static_cast<int>(c.platform));
    ApplicationConfig cfg;
    cfg.platform = c.platform;
    cfg.persistentDataPath = "/store/files/";
    // Each row gets the same data folder and package. The Android row expecting "/pkg/app.apk"
    // shows the package taking the place of the data folder, and the other rows show it being
    // ignored.
    cfg.dataPath = "/app/Data";
    cfg.packagePath = "/pkg/app.apk";
    Application::Configure(cfg);
    EXPECT_EQ(Application::platform(), c.platform);
    EXPECT_EQ(Application::persistentDataPath(), "/store/files");  // no trailing separator
    EXPECT_EQ(Application::dataPath(), c.dataPath);
    EXPECT_EQ(Application::streamingAssetsPath(), c.streamingAssets);
    EXPECT_EQ(Application::isMobilePlatform(), c.mobile);
    EXPECT_EQ(Application::isEditor(), c.editor);
  }
}

TEST_F(ApplicationTest, NumericIdsAreTheRuntimes) {
  EXPECT_EQ(static_cast<int>(RuntimePlatform::Android), 11);
  EXPECT_EQ(static_cast<int>(RuntimePlatform::IPhonePlayer), 8);
  EXPECT_EQ(static_cast<int>(RuntimePlatform::WindowsPlayer), 2);
  EXPECT_EQ(static_cast<int>(RuntimePlatform::LinuxPlayer), 13);
  EXPECT_EQ(static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork), 2);
}

TEST_F(ApplicationTest, ConfiguredFoldersAreAbsoluteWithForwardSlashes) {
  ApplicationConfig cfg;
  // Backslashes turn into '/', the trailing one is dropped and the working directory goes in
  // front.
  cfg.persistentDataPath = "rel\\data\\";
  // The "." disappears and "b/.." cancels out, which leaves "/a/c".
  cfg.dataPath = "/a/./b/../c";
  cfg.streamingAssetsPath = "/content/";
  Application::Configure(cfg);
  auto cwd = std::filesystem::current_path().generic_string();
  EXPECT_EQ(Application::persistentDataPath(), cwd + "/rel/data");
  EXPECT_EQ(Application::dataPath(), "/a/c");
  EXPECT_EQ(Application::streamingAssetsPath(), "/content");  // an explicit content folder wins
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);

  // The config still carries "/content/", so the jar path expected below also shows that an
  // explicit content folder has no effect on this kind.
  cfg.platform = RuntimePlatform::Android;
  cfg.packagePath.clear();  // no package: the data path stands for it
  Application::Configure(cfg);
  EXPECT_EQ(Application::streamingAssetsPath(), "jar:file:///a/c!/assets");
}

TEST_F(ApplicationTest, TargetFrameRateFollowsTheRunningLoop) {
  Application::set_targetFrameRate(45);
  EXPECT_EQ(Application::targetFrameRate(), 45);
  {
    FrameLoop loop;
    Application::set_targetFrameRate(30);
    EXPECT_EQ(loop.targetFrameRate(), 30);
    loop.set_targetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
  }
  // The answer is 30, the last value passed to Application's setter. The 60 was set on the loop
  // directly and went away with it.
  EXPECT_EQ(Application::targetFrameRate(), 30);
}

TEST_F(ApplicationTest, QuitRaisesItsEventOnceUntilCleared) {
  int raised = 0;
  Application::quitRequested() += [&] { ++raised; };
  EXPECT_FALSE(Application::isQuitRequested());
  Application::Quit(3);
  // A second request changes neither the exit code, which stays 3, nor the count of raised events.
  Application::Quit(4);
  EXPECT_TRUE(Application::isQuitRequested());
  EXPECT_EQ(Application::quitExitCode(), 3);
  EXPECT_EQ(raised, 1);
  Application::ClearQuitRequest();
  // After clearing, this counts as a first request again, so the count goes from 1 to 2.
  Application::Quit();
  EXPECT_EQ(raised, 2);
}

}  // namespace
}  // namespace engine
