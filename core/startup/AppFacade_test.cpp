/*
 * Runs the client's start-up, stop, reload and restart in a simulated engine world and checks
 * which managers exist after which frame. The fixture loads the first scene, whose Main starts the
 * client on the first frame run, so a test that needs the managers steps the world once before
 * looking at them. Stopping empties the facade's registry at once, while the manager components
 * live until the frame ends; many checks rest on that gap. The Controller tests use the same
 * facade without a scene, to pin down how commands are registered, created and run.
 */
#include <gtest/gtest.h>
#include <vector>

#include "audio/AudioManager.h"
#include "core/bus/MobaMessageManager.h"
#include "core/facade/AppFacade.h"
#include "core/facade/Controller.h"
#include "core/facade/Message.h"
#include "core/log/ClientLogger.h"
#include "core/settings/ServerTime.h"
#include "core/startup/AppInitManager.h"
#include "core/startup/Main.h"
#include "core/startup/WebManager.h"
#include "core/tasks/ThreadManager.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"
#include "lua_host/LuaManager.h"
#include "lua_host/TimerManager.h"
#include "registration/ClientRegistration.h"
#include "resources/DownloadManager.h"
#include "resources/ResourceManager.h"
#include "resources/VersionManager.h"
#include "ui/PanelManager.h"

namespace OmbrelClient::Framework {
namespace {

using engine::test::World;

// Compared with the order of the components on the root object, so adding, removing or moving a
// manager in the start-up command means changing this list too.
const std::vector<std::string> kStartOrder = {
    "ResourceManager", "VersionManager", "WebManager",      "LuaManager",      "MobaMessageManager", "ServerTime",
    "PanelManager",    "TimerManager",   "ThreadManager",   "DownloadManager", "AudioManager",       "AppInitManager"};

// Records, when a line is written, how many managers the facade holds.
class CountAtLine : public engine::LogSink {
 public:
  // The sink registers its own address, so the probe must be built before the line is logged and
  // stay in scope until the frames of interest have run.
  explicit CountAtLine(std::string line) : line_(std::move(line)) { engine::Debug::AddSink(this); }
  ~CountAtLine() override { engine::Debug::RemoveSink(this); }
  void Write(engine::LogType, std::string_view message, const engine::Object*) override {
    // The count is taken inside the log call, so it shows the registry at that moment and not
    // after start-up has ended.
    if (message == line_) counts.push_back(AppFacade::Instance().ManagerCount());
  }
  std::vector<size_t> counts;

 private:
  std::string line_;
};

// The world belongs to the fixture, so every test starts with a new engine and a freshly loaded
// scene.
class AppFacadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClient();
    ASSERT_TRUE(world.engine().LoadScene("StartLua"));
  }
  void TearDown() override {
    // The extra frame lets the end-of-frame destruction of the managers happen while the world
    // still exists.
    AppFacade::Stop();
    world.RunFrames(1);
  }
  std::vector<std::string> ComponentOrder() {
    std::vector<std::string> names;
    auto root = Facade::AppGlobalObject();
    for (auto& c : root->components()) {
      const engine::TypeInfo* t = engine::TypeRegistry::Of(*c);
      // Components that are not managers are skipped, and so are managers already marked as
      // destroyed.
      if (t && t->IsSubclassOf(*engine::TypeRegistry::Of<Manager>()) && !c->IsDestroyed()) names.push_back(t->shortName);
    }
    return names;
  }
  World world;
};

TEST_F(AppFacadeTest, StartUpAddsTheTwelveManagersInOrderEachWokenInsideItsAdd) {
  CountAtLine probe("====> InitGlobal");
  world.RunFrames(1);  // Main.Start runs the start-up command
  EXPECT_EQ(ComponentOrder(), kStartOrder);
  ASSERT_EQ(probe.counts.size(), 1u);
  EXPECT_EQ(probe.counts[0], 11u) << "the start-up manager wakes inside its add, after the eleven others";
  EXPECT_TRUE(WebManager::Instance()) << "woken inside its own add";
  EXPECT_TRUE(world.log().Contains("====> InitGui !!!"));
  auto& f = AppFacade::Instance();
  EXPECT_TRUE(f.GetManager<AppInitManager>());
  EXPECT_TRUE(f.GetManager<OmbrelScript::LuaManager>());
}

TEST_F(AppFacadeTest, StartUpTwiceKeepsOneOfEach) {
  world.RunFrames(1);
  // Info is set for the second run alone, so the twelve counted lines all come from it; Error is
  // put back for the tests that follow.
  ClientLogger::Level() = ClientLogger::LogLevel::Info;
  AppFacade::StartUp();
  ClientLogger::Level() = ClientLogger::LogLevel::Error;
  EXPECT_EQ(ComponentOrder(), kStartOrder);
  EXPECT_EQ(world.log().Count("====> AddManager : "), 12u) << "the second run logs each add";
}

TEST_F(AppFacadeTest, StopEmptiesTheRegistryAtOnceAndDestroysAtTheEndOfTheFrame) {
  world.RunFrames(1);
  auto& f = AppFacade::Instance();
  // Engine references turn false once their object is destroyed, so init and res taken before the
  // stop can show when the destruction really happens.
  auto init = f.GetManager<AppInitManager>();
  auto res = f.GetManager<OmbrelClient::Resource::ResourceManager>();
  AppFacade::Stop();
  EXPECT_EQ(f.ManagerCount(), 0u);
  EXPECT_FALSE(f.GetManager<AppInitManager>());
  EXPECT_TRUE(init) << "destroyed only at the end of the frame";
  EXPECT_TRUE(res);
  world.RunFrames(1);
  EXPECT_FALSE(init);
  EXPECT_FALSE(res);
  EXPECT_TRUE(world.log().Contains("~AppInitManager was destroyed"));
  EXPECT_TRUE(ComponentOrder().empty());
}

TEST_F(AppFacadeTest, GetManagerOfAnotherClassWithTheSameShortNameIsAConversionError) {
  world.RunFrames(1);
  auto& f = AppFacade::Instance();
  // Managers are found by short class name. A WebManager stored as "Probe" is therefore found for
  // the local Probe class, and the conversion to that class is what fails.
  f.AddManager("Probe", engine::Variant(f.GetManager<WebManager>()));
  struct Probe : Manager {};
  EXPECT_THROW(f.GetManager<Probe>(), engine::InvalidCastException);
  f.RemoveManager("Probe");
}

// The counters are static because each send makes its own command object, which the test never
// sees. They last for the whole process, so the exact counts below assume that the test runs once.
struct CountingCommand : ControllerCommand {
  static inline int runs = 0;
  void Execute(IMessage&) override { ++runs; }
};
struct OtherCommand : ControllerCommand {
  static inline int runs = 0;
  void Execute(IMessage&) override { ++runs; }
};
// Deliberately not derived from ControllerCommand; the constructor counts because there is no
// Execute to call.
struct NotACommand {
  static inline int made = 0;
  NotACommand() { ++made; }
};

// Remembers every object that ran: a fresh one per send starts with no runs of its own.
struct RememberingCommand : ControllerCommand {
  static inline std::vector<const RememberingCommand*> ran;
  static inline std::vector<int> ownRunsSeen;
  int ownRuns = 0;
  void Execute(IMessage&) override {
    ran.push_back(this);
    ownRunsSeen.push_back(++ownRuns);
  }
};

TEST(Controller, EachSendRunsANewCommandObject) {
  engine::test::World world;
  auto& f = AppFacade::Instance();
  f.RegisterCommand("Fresh", CommandType::Of<RememberingCommand>());
  for (int i = 0; i < 3; ++i) f.SendMessageCommand("Fresh");
  f.RemoveCommand("Fresh");
  // Only the number of addresses is checked, not that they differ, since a freed object's address
  // may be used again. The per-object run counter gives the proof: one shared object would record
  // 1, 2, 3.
  ASSERT_EQ(RememberingCommand::ran.size(), 3u);
  EXPECT_EQ(RememberingCommand::ownRunsSeen, (std::vector<int>{1, 1, 1})) << "no object runs twice";
}

TEST(Controller, CommandsRunAFreshObjectPerSendAndFollowTheirRegistration) {
  engine::test::World world;
  auto& f = AppFacade::Instance();
  f.RegisterCommand("Cmd", CommandType::Of<CountingCommand>());
  f.RegisterCommand("Cmd", CommandType::Of<OtherCommand>());
  f.SendMessageCommand("Cmd");
  EXPECT_EQ(CountingCommand::runs, 0);
  EXPECT_EQ(OtherCommand::runs, 1) << "registering again replaces the class";
  f.RemoveCommand("Cmd");
  EXPECT_FALSE(f.HasCommand("Cmd"));
  f.SendMessageCommand("Cmd");
  EXPECT_EQ(OtherCommand::runs, 1) << "a removed name does nothing";
  f.RegisterCommand("NotCmd", CommandType::Of<NotACommand>());
  f.SendMessageCommand("NotCmd");
  EXPECT_EQ(NotACommand::made, 1) << "created and dropped";
  f.RemoveCommand("NotCmd");
  Message m("n", engine::Variant(3));
  EXPECT_EQ(m.ToString(), "Notification Name: n\nBody:3\nType:null");
}

TEST_F(AppFacadeTest, ReloadDestroysGrandchildrenKeepsDirectChildrenAndRestartsTheManagers) {
  world.RunFrames(1);
  auto root = Facade::AppGlobalObject();
  auto child = engine::GameObject::Create("Child");
  child->transform()->SetParent(root->transform());
  auto grandchild = engine::GameObject::Create("Grandchild");
  grandchild->transform()->SetParent(child->transform());
  auto loose = engine::GameObject::Create("Loose");
  auto hidden = engine::GameObject::Create("Hidden");
  hidden->SetActive(false);
  auto firstInit = AppFacade::Instance().GetManager<AppInitManager>();

  // Taken before the message is sent, so the waits below are measured from the request itself.
  const double requestedAt = world.loop().time();
  root->SendMessage("Reload_Main");
  EXPECT_TRUE(world.log().Contains("====>Reload !!"));
  world.RunFrames(1);
  EXPECT_TRUE(child);
  EXPECT_FALSE(grandchild);
  EXPECT_FALSE(loose);
  EXPECT_TRUE(hidden) << "inactive objects are not found and stay";
  EXPECT_TRUE(root);
  EXPECT_TRUE(firstInit);

  // 0.1 s of game time after the request Stop runs (and the managers go at the
  // end of that frame); another 0.1 s later StartUp.
  const double dt = world.loop().deltaTime();
  // firstInit turning false marks the end of the stop frame.
  EXPECT_TRUE(world.RunUntil([&] { return !firstInit; }, 100));
  const double stopAt = world.loop().time() - requestedAt;
  EXPECT_GE(stopAt, 0.1 - 1e-4);
  // A wait ends on the first frame at or after its time, so it may overshoot by up to one frame;
  // 1e-4 absorbs rounding.
  EXPECT_LT(stopAt, 0.1 + dt + 1e-4);
  EXPECT_EQ(AppFacade::Instance().ManagerCount(), 0u);
  EXPECT_TRUE(world.RunUntil([] { return static_cast<bool>(AppFacade::Instance().GetManager<AppInitManager>()); }, 100));
  const double startAt = world.loop().time() - requestedAt;
  EXPECT_NEAR(startAt - stopAt, 0.1, dt + 1e-4);
  auto secondInit = AppFacade::Instance().GetManager<AppInitManager>();
  ASSERT_TRUE(secondInit);
  EXPECT_NE(secondInit.raw(), firstInit.raw());
  EXPECT_EQ(ComponentOrder(), kStartOrder);
  EXPECT_EQ(Facade::AppGlobalObject(), root) << "the scene is not reloaded";
}

TEST_F(AppFacadeTest, RestartStopsAfterTheUnloadAndLoadsTheFirstSceneLater) {
  world.RunFrames(1);
  auto root = Facade::AppGlobalObject();
  // Kept to show later that the restart brought a different Main object, where a reload keeps the
  // scene and its root.
  auto firstMain = Main::Instance();
  root->SendMessage("Restart_Main");
  EXPECT_TRUE(world.log().Contains("====>Restart !!"));
  world.RunFrames(1);  // end of frame: windows closed; then the second end-of-frame wait
  // The managers are still registered here because the stop command runs only after the unload.
  EXPECT_EQ(AppFacade::Instance().ManagerCount(), 12u);
  world.RunFrames(1);  // the unload finishes in the next frame: Stop
  world.RunFrames(1);
  EXPECT_EQ(AppFacade::Instance().ManagerCount(), 0u);
  EXPECT_TRUE(root) << "the root object waits 0.1 s";
  world.RunFrames(3);
  // By now the wait is over and the first scene has been loaded again, which replaces the root
  // object; the new Main has yet to run its start-up command.
  world.RunFrames(1);
  EXPECT_FALSE(root);
  EXPECT_TRUE(Main::Instance());
  EXPECT_NE(Main::Instance().raw(), firstMain.raw()) << "the new first scene brings a new Main";
  world.RunFrames(1);
  EXPECT_EQ(AppFacade::Instance().ManagerCount(), 12u) << "start-up begins again";
  EXPECT_NE(Facade::AppGlobalObject(), root);
}

}  // namespace
}  // namespace OmbrelClient::Framework
