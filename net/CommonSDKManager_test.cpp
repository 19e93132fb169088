#include <gtest/gtest.h>

#include "engine/platform/AndroidBridge.h"
#include "engine/test/World.h"
#include "net/CommonSDKManager.h"
#include "net/GameSocket.h"

namespace OmbrelClient::Framework {
namespace {

TEST(CommonSDKManager, InitReportsReadyThroughTheActivityBridgeInALaterFrame) {
  engine::test::World world;
  engine::AndroidBridge::Reset();
  CommonSDKManager::isSDKInit = false;
  int finished = 0;
  CommonSDKManager::Init([&] { ++finished; });
  EXPECT_FALSE(CommonSDKManager::isSDKInit) << "the answer comes later, on the main thread";
  ASSERT_EQ(engine::AndroidBridge::calls().size(), 1u);
  EXPECT_EQ(engine::AndroidBridge::calls()[0].method, engine::AndroidBridge::kSdkInit);
  world.RunFrames(1);
  EXPECT_TRUE(CommonSDKManager::isSDKInit);
  EXPECT_EQ(finished, 1);
  engine::AndroidBridge::Send("1|");
  world.RunFrames(1);
  EXPECT_EQ(finished, 1) << "the finish action runs once";
  engine::AndroidBridge::Reset();
}

TEST(GameSocket, UpdateProcessesQueuedEventsInOrderOnlyWhileInUse) {
  GameSocket& s = GameSocket::getInstance();
  std::vector<int> seen;
  s.Enqueue([&] { seen.push_back(1); });
  s.Enqueue([&] { seen.push_back(2); });
  s.Update();
  EXPECT_TRUE(seen.empty()) << "not in use";
  s.set_inUse(true);
  s.Update();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  s.Enqueue([&] { seen.push_back(3); });
  s.Destroy();
  EXPECT_FALSE(s.inUse());
  s.set_inUse(true);
  s.Update();
  EXPECT_EQ(seen, (std::vector<int>{1, 2})) << "Destroy drops the events not yet processed";
  s.Destroy();
}

}  // namespace
}  // namespace OmbrelClient::Framework
