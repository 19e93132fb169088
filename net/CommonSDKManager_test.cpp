#include <gtest/gtest.h>

#include "engine/platform/AndroidBridge.h"
#include "engine/test/World.h"
#include "net/CommonSDKManager.h"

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

}  // namespace
}  // namespace OmbrelClient::Framework
