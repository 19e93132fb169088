/*
 * Checks that engine state belongs to one engine at a time. A table of cases, one per piece of
 * state, is changed in one world and read again in a second, which must look untouched. Other
 * tests run two engines side by side, shut one down and still read its state, and destroy a
 * context before its frame loop. The facades are static, so a check works on whichever engine is
 * current at that moment.
 */
#include "engine/boot/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/TempFolder.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/TagManager.h"
#include "engine/test/World.h"
#include "engine/web/WebSecurity.h"

namespace engine {
namespace {

using test::World;

// One piece of engine state: how to change it, and whether it reads as an
// untouched engine's.
struct StateCase {
  const char* name;
  std::function<void(const std::string& temp)> change;
  // Must be true in a new world and false after change; a check that missed the change would prove
  // nothing about the next world.
  std::function<bool()> isDefault;
};

// A sink that counts what reaches it.
struct CountingSink : LogSink {
  int entries = 0;
  void Write(LogType, std::string_view, const Object*) override { ++entries; }
};

std::vector<StateCase> StateCases(CountingSink& sink) {
  return {
      {"application",
       [](const std::string& temp) {
         ApplicationConfig config;
         config.persistentDataPath = temp + "/persistent";
         config.platform = RuntimePlatform::Android;
         config.version = "9.9";
         Application::Configure(config);
         Application::set_runInBackground(true);
         Application::OpenURL("https://example.invalid/");
         Application::Quit(4);
       },
       [] {
         return Application::platform() != RuntimePlatform::Android && Application::version() != "9.9" &&
                !Application::runInBackground() && Application::openedURLs().empty() &&
                !Application::isQuitRequested();
       }},
      {"player preferences", [](const std::string&) { PlayerPrefs::SetInt("volume", 7); },
       [] { return !PlayerPrefs::HasKey("volume"); }},
      {"device facts",
       [](const std::string&) {
         SystemInfo::set_deviceModel("Phone X");
         SystemInfo::set_deviceType(DeviceType::Console);
       },
       [] { return SystemInfo::deviceModel() == "Headless PC" && SystemInfo::deviceType() != DeviceType::Console; }},
      {"command line", [](const std::string&) { CommandLine::Set({"game", "--fast"}); },
       [] {
         auto args = CommandLine::GetCommandLineArgs();
         return args.size() != 2 || args[1] != "--fast";
       }},
      {"activity bridge",
       [](const std::string&) {
         AndroidBridge::SetReply("init", std::nullopt);
         AndroidBridge::SetResult("getCurrChannel", Variant(17));
         AndroidBridge::CallActivity("login", {"a"});
       },
       [] {
         // The && reads calls() first, so the probing call on its right cannot be what fills the
         // list.
         return AndroidBridge::calls().empty() && AndroidBridge::CallActivity("getCurrChannel").isNull();
       }},
      {"built-in resources",
       [](const std::string& temp) {
         FileSystem::CreateDirectory(temp + "/res");
         FileSystem::WriteAllText(temp + "/res/note.txt", "hello");
         Resources::SetRoot(temp + "/res");
         // ASSERT leaves only this lambda, so the test itself has to look for a fatal failure
         // after calling change.
         ASSERT_TRUE(Resources::Load<TextAsset>("note"));
       },
       [] {
         // Both parts matter: the root must be the world's own content folder, and the note loaded
         // from the temporary folder must not come out of a cache.
         return Resources::root() == (std::filesystem::path(World::ContentDir()) / "Resources").string() &&
                !Resources::Load("note");
       }},
      {"open bundles",
       [](const std::string& temp) {
         BundleWriter w("notes");
         w.AddText("a.txt", BundleAssetKind::TextAsset, "assets/a.txt", "a");
         w.Save(temp + "/notes");
         ASSERT_TRUE(AssetBundle::LoadFromFile(temp + "/notes"));
       },
       [] { return AssetBundle::GetAllLoadedAssetBundles().empty(); }},
      {"tags and layers", [](const std::string&) { TagManager::Configure({"Crate"}, {"Ghosts"}); },
       [] { return !TagManager::IsTag("Crate") && LayerMask::NameToLayer("Ghosts") == -1 && TagManager::IsTag("Player"); }},
      {"random generator", [](const std::string&) { Random::InitState(77); },
       [] {
         Random::State fresh;
         {
           // A new context is current while it lives, so this reads the generator state an
           // untouched engine starts with. The inner block ends it before the comparison, which
           // then reads the world's own state.
           EngineContext untouched;
           fresh = Random::state();
         }
         return Random::state() == fresh;
       }},
      {"web security",
       [](const std::string& temp) {
         WebSecurity::set_caFile(temp + "/roots.pem");
         WebSecurity::set_ServerCertificateValidationCallback([](const ServerCertificate&) { return false; });
       },
       [] { return WebSecurity::caFile().empty() && !WebSecurity::ServerCertificateValidationCallback(); }},
      {"log sinks", [&sink](const std::string&) { Debug::AddSink(&sink); },
       [&sink] {
         // Finds out by logging: an attached sink raises its count for the probe, a detached one
         // stays where it was.
         const int before = sink.entries;
         Debug::Log("probe");
         return sink.entries == before;
       }},
      {"input settings", [](const std::string&) { Input::set_multiTouchEnabled(false); },
       [] { return Input::multiTouchEnabled(); }},
  };
}

TEST(EngineState, EveryPieceChangedInOneWorldIsFreshInTheNext) {
  TempFolder temp{"engine-state"};
  // Declared before the world, so it is still there when the world that was given its address
  // goes.
  CountingSink sink;
  const auto cases = StateCases(sink);
  {
    World world;
    world.RunFrames(1);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      // Earlier cases have already made their changes, so this also shows that one change does not
      // spill into another's state.
      ASSERT_TRUE(c.isDefault()) << "a new world starts from the defaults";
      c.change(temp.path());
      if (::testing::Test::HasFatalFailure()) return;
      EXPECT_FALSE(c.isDefault()) << "the change is visible in its world";
    }
    world.RunFrames(2);
  }
  // Made after the first world is gone but in the same process, so a value left in a static
  // variable would show up below.
  World next;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.isDefault()) << "nothing carries over to the next world";
  }
}

TEST(EngineState, FacadesWorkOnTheCurrentEngine) {
  World first;
  TagManager::Configure({"First"}, {});
  Random::InitState(1);
  PlayerPrefs::SetString("who", "first");
  const auto firstDraw = Random::state();

  // Held by pointer so that it can end before first does.
  auto second = std::make_unique<World>();
  EXPECT_EQ(EngineContext::Current(), &second->engine().context()) << "the newest engine is current";
  EXPECT_FALSE(TagManager::IsTag("First"));
  EXPECT_EQ(PlayerPrefs::GetString("who"), "");
  PlayerPrefs::SetString("who", "second");
  EXPECT_EQ(FrameLoop::Current(), &second->loop());
  EXPECT_EQ(SceneSystem::Current(), &second->scenes());

  // Running the first engine's frame makes it current for that frame: a
  // timed call sees the first engine's state.
  std::string seen;
  // Posted work runs inside first's frame, where first is current. seen starts empty, so a call
  // that did not run would fail the check too.
  first.loop().mainThread().Post([&] { seen = PlayerPrefs::GetString("who"); });
  first.RunFrames(1);
  EXPECT_EQ(seen, "first");
  EXPECT_EQ(PlayerPrefs::GetString("who"), "second") << "after the frame the newest engine is current again";

  second.reset();
  EXPECT_EQ(EngineContext::Current(), &first.engine().context()) << "the remaining engine is current again";
  EXPECT_TRUE(TagManager::IsTag("First"));
  EXPECT_EQ(PlayerPrefs::GetString("who"), "first");
  // A second world was made and destroyed in between; the first one's generator must not have
  // moved.
  EXPECT_EQ(Random::state(), firstDraw);
  EXPECT_EQ(FrameLoop::Current(), &first.loop());
}

TEST(EngineState, ShutdownEndsTheRunButKeepsTheStateReadable) {
  World world;
  PlayerPrefs::SetInt("score", 3);
  world.engine().Shutdown();
  EXPECT_EQ(PlayerPrefs::GetInt("score"), 3);
  EXPECT_THROW(world.RunFrames(1), InvalidOperationException);
  // The scene name does not matter: LoadScene throws on the null scene system before looking it
  // up.
  EXPECT_THROW(world.engine().LoadScene("StartLua"), InvalidOperationException);
  EXPECT_NO_THROW(world.engine().Shutdown()) << "a second shutdown does nothing";
}

TEST(EngineState, ALoopThatOutlivesItsEngineGoesQuietly) {
  // Without a check the loop's destructor would write into the freed engine
  // (the sanitizer build reports it).
  auto context = std::make_unique<EngineContext>();
  auto loop = std::make_unique<FrameLoop>();
  EXPECT_EQ(FrameLoop::Current(), loop.get());
  // The reverse of Engine's member order, where context_ is declared first and so destroyed last.
  context.reset();
  EXPECT_EQ(FrameLoop::Current(), nullptr);
  EXPECT_NO_THROW(loop.reset());
}

}  // namespace
}  // namespace engine
