// The login and download backgrounds read from the packaged content into a
// texture widget, from the disk or, on Android, from the package.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/startup/Main.h"
#include "engine/assets/Texture2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/ZipWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/UITexture.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Framework {
namespace {

// The header of a PNG image of the given size (all the engine reads of it).
std::vector<uint8_t> Png(uint32_t w, uint32_t h) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // Width, then height, each as four bytes with the highest first: 64 becomes 0, 0, 0, 64.
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
  for (uint8_t x : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(x);
  return b;
}

// Gives each test a Main that never starts the client and a bare widget to receive the picture.
// The world is declared first, so it outlives the folder and both references.
class MainBackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Disabled: its start would start the whole client.
    main = engine::GameObject::Create("Main")->AddComponent<Main>();
    main->set_enabled(false);
    widget = engine::GameObject::Create("Background")->AddComponent<engine::UITexture>();
  }
  // Call this before writing any picture: it points the engine's paths at the temporary folder and
  // creates the "StreamingAssets" directory the files go into.
  void Configure(engine::RuntimePlatform platform, const std::string& packagePath = {}) {
    engine::ApplicationConfig config;
    config.platform = platform;
    config.dataPath = tmp.path();
    config.persistentDataPath = tmp / "persistent";
    config.packagePath = packagePath;
    engine::Application::Configure(config);
    engine::FileSystem::CreateDirectory(tmp / "StreamingAssets");
  }
  // Empty while the widget has no texture, so tests assert it before reading a size.
  engine::Ref<engine::Texture2D> Shown() { return widget->mainTexture.As<engine::Texture2D>(); }

  OmbrelClient::test::ClientWorld world;
  engine::TempFolder tmp{"backgrounds"};
  engine::Ref<Main> main;
  engine::Ref<engine::UITexture> widget;
};

TEST_F(MainBackgroundTest, EachBackgroundIsItsPackagedFileAsTheWidgetsTexture) {
  Configure(engine::RuntimePlatform::LinuxPlayer);
  engine::FileSystem::WriteAllBytes(tmp / "StreamingAssets/login_bg.png", Png(64, 32));
  engine::FileSystem::WriteAllBytes(tmp / "StreamingAssets/download.png", Png(16, 8));
  main->GetLoginBg(widget);
  // No frame has run yet: the disk path sets the texture inside the call, before the routine first
  // suspends.
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Shown()->width(), 64);
  EXPECT_EQ(Shown()->height(), 32);
  main->GetDownBg(widget);
  EXPECT_EQ(Shown()->width(), 16);
  EXPECT_EQ(main->RunningCoroutineCount(), 2u) << "each routine waits one frame before it ends";
  world.RunFrames(1);
  EXPECT_EQ(main->RunningCoroutineCount(), 0u);
}

TEST_F(MainBackgroundTest, AFileThatIsNoImageGivesAnEmptyTextureAndAMissingFileIsALoggedError) {
  Configure(engine::RuntimePlatform::LinuxPlayer);
  engine::FileSystem::WriteAllText(tmp / "StreamingAssets/login_bg.png", "not a picture");
  main->GetLoginBg(widget);
  ASSERT_TRUE(Shown());
  // 2048 by 1024 is the substitute from the catch block in BackgroundStep, and its lack of bytes
  // shows that nothing was decoded.
  EXPECT_EQ(Shown()->width(), 2048);
  EXPECT_EQ(Shown()->height(), 1024);
  EXPECT_TRUE(Shown()->bytes().empty());
  EXPECT_EQ(world.log().ErrorCount(), 1u) << world.log().Dump();

  auto before = widget->mainTexture;
  // "download.png" was not written, so the read throws before the assignment and the earlier
  // texture must still be there.
  main->GetDownBg(widget);
  EXPECT_EQ(widget->mainTexture, before);
  EXPECT_EQ(world.log().Count("download.png", static_cast<int>(engine::LogType::Error)), 1u) << world.log().Dump();
}

TEST_F(MainBackgroundTest, OnAndroidThePictureComesFromThePackageAndAGoneWidgetIsLeftAlone) {
  engine::ZipWriter apk;
  // Stored under "assets/", where the Android streaming path leads inside the package.
  apk.Add("assets/download.png", Png(32, 16));
  apk.Save(tmp / "app.apk");
  Configure(engine::RuntimePlatform::Android, tmp / "app.apk");
  main->GetDownBg(widget);
  EXPECT_FALSE(widget->mainTexture) << "the package is read by the web loader";
  // The request finishes in real time, not after a fixed number of frames, hence the bounded wait.
  ASSERT_TRUE(world.RunUntil([&] { return static_cast<bool>(widget->mainTexture); }, engine::test::World::RealSeconds(10)))
      << world.log().Dump();
  EXPECT_EQ(Shown()->width(), 32);

  auto other = engine::GameObject::Create("Other")->AddComponent<engine::UITexture>();
  main->GetDownBg(other);
  // Destroyed while the request is still pending, so the routine resumes with a reference that
  // tests false.
  engine::DestroyImmediate(other->gameObjectRef());
  // There is no texture left to watch, so the end of the routine is awaited through the coroutine
  // count.
  ASSERT_TRUE(world.RunUntil([&] { return main->RunningCoroutineCount() == 0; }, engine::test::World::RealSeconds(10)))
      << "the routine ends without touching the gone widget";
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

}  // namespace
}  // namespace OmbrelClient::Framework
