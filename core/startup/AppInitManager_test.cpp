/*
 * Runs the start-up manager in a simulated client world and checks when it starts, when it pumps
 * the game socket and how it quits. Each test begins with the StartLua scene loaded and steps the
 * frames by hand, so the order of work within a frame is part of what is checked. The SDK state
 * must be set before the first frame, because that frame adds the managers.
 */
#include <gtest/gtest.h>

#include "core/bus/GameMessageManager.h"
#include "core/bus/GameMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "core/facade/AppFacade.h"
#include "core/startup/AppInitManager.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/test/LoopbackSocket.h"
#include "engine/test/World.h"
#include "net/CommonSDKManager.h"
#include "net/GameSocket.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Framework {
namespace {

using OmbrelClient::Message::GameMessageManager;
using OmbrelClient::Message::GameMessageType;
using OmbrelClient::Message::MobaMessageManager;

class AppInitManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.engine().LoadScene("StartLua"));
  }
  void TearDown() override {
    AppFacade::Stop();
    // One more frame lets the stop take effect while the world still exists.
    world.RunFrames(1);
  }
  OmbrelClient::test::ClientWorld world;  // the client's statics start and end fresh
};

TEST_F(AppInitManagerTest, TheStartWaitsForTheSdkAndTheSocketIsPumpedOnlyAfterIt) {
  CommonSDKManager::isSDKInit() = false;
  engine::AndroidBridge::SetReply("init", std::nullopt);  // a device whose SDK answers late
  world.RunFrames(1);  // Main.Start: the managers are added
  auto init = AppFacade::Instance().GetManager<AppInitManager>();
  ASSERT_TRUE(init);
  GameSocket& socket = GameSocket::getInstance();
  engine::test::LoopbackSocket refusing(engine::test::LoopbackSocket::Mode::Refusing);
  int pumped = 0;
  socket.Connect("127.0.0.1", refusing.port(), [&](bool) { ++pumped; }, [] {});
  // Waits until the refusal is really queued; without a pending event, a count of 0 below would
  // prove nothing.
  ASSERT_TRUE(world.RunUntil([&] { return socket.pendingEvents() > 0; }, engine::test::World::RealSeconds(10)));
  world.RunFrames(3);
  EXPECT_FALSE(init->isStartApp);
  EXPECT_EQ(pumped, 0) << "not pumped before the SDK step";
  engine::AndroidBridge::SendMessage(engine::AndroidBridge::kSdkReceiver, "OnInitSuc");
  world.RunFrames(1);  // the report runs in the update phase, after the managers' Update
  EXPECT_TRUE(init->isStartApp);
  EXPECT_EQ(pumped, 0);
  world.RunFrames(1);
  EXPECT_EQ(pumped, 1) << "the refused connect's result";
  // The socket is a shared instance and its callback refers to the local counter, so it is torn
  // down before the test returns.
  socket.Destroy();

  init->StartApp();  // a second start after the SDK step does nothing
  EXPECT_EQ(world.log().Count("====> InitGlobal"), 1u);
}

TEST_F(AppInitManagerTest, AfterARestartTheSdkIsAlreadyReady) {
  CommonSDKManager::isSDKInit() = true;
  world.RunFrames(1);
  EXPECT_TRUE(world.log().Contains("====> RestartApp"));
  EXPECT_TRUE(AppFacade::Instance().GetManager<AppInitManager>()->isStartApp);
}

TEST_F(AppInitManagerTest, QuitRunsOnceAndKeepsAGameManagerItDidNotMake) {
  CommonSDKManager::isSDKInit() = true;
  auto root = Facade::AppGlobalObject();
  auto existing = engine::GameObject::Create("GameManager");
  // Attached before the first frame, so the manager finds it when it starts.
  existing->transform()->SetParent(root->transform());
  world.RunFrames(1);
  auto init = AppFacade::Instance().GetManager<AppInitManager>();
  EXPECT_FALSE(init->managerObject) << "the root object already had one";
  auto view = init->viewObject;
  ASSERT_TRUE(view);
  init->OnApplicationQuit();
  EXPECT_TRUE(init->isQuitApp);
  EXPECT_FALSE(view) << "destroyed at once";
  EXPECT_TRUE(existing);
  // Removal is the second way into the shutdown; the single log entry below shows that it did not
  // run again.
  AppFacade::Stop();
  world.RunFrames(1);
  EXPECT_EQ(world.log().Count("====> QuiteApp"), 1u);
  EXPECT_TRUE(world.log().Contains("~AppInitManager was destroyed"));
}

}  // namespace
}  // namespace OmbrelClient::Framework
