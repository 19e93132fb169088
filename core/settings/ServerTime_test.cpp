/*
 * Drives the clock with fixed 16 ms frames and checks its tick count exactly. Messages are queued,
 * so SetTime sends one and runs a frame, after which the clock holds the new time plus that
 * frame's 160,000 ticks. The remaining tests vary the time scale, the message content and the life
 * of the component.
 */
#include <gtest/gtest.h>

#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "core/settings/ServerTime.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"

namespace OmbrelClient::Framework {
namespace {

using OmbrelClient::Message::BattleMessageManager;
using OmbrelClient::Message::BattleMessageType;
using OmbrelClient::Message::MobaMessage;
using OmbrelClient::Message::MobaMessageManager;

// Repeated here as a literal, so the expected values do not depend on the constant under test.
constexpr int64_t kTicks = 10'000'000;

class ServerTimeTest : public ::testing::Test {
 protected:
  // 16 ms frames: each advances the clock by 160,000 ticks.
  engine::test::World world{0.016};
  engine::Ref<engine::GameObject> root;
  engine::Ref<ServerTime> clock;

  void SetUp() override {
    // The clock is per process: start each test from a clock never set.
    ServerTime::serverTimeInTicks() = 0;
    // Without this, a clock set by an earlier test would advance from the first frame.
    ServerTime::systemTimeGet() = false;
    root = engine::GameObject::Create("GlobalObject");
    root->AddComponent<MobaMessageManager>();  // before the clock, as at start-up
    clock = root->AddComponent<ServerTime>();
  }

  // Sends UpdateServerTime and runs the frame whose pass delivers it; the
  // clock then advances by that frame in its own per-frame step.
  void SetTime(engine::Variant seconds) {
    BattleMessageManager::SendMsg(BattleMessageType::UpdateServerTime, std::move(seconds));
    // Delivery comes before the clock's own step in the same frame, which is why the expected
    // values below contain one extra frame.
    world.RunFrames(1);
  }
};

// Ten frames pass without effect, because the flag is still false.
TEST_F(ServerTimeTest, BeforeTheFirstSettingTheClockStands) {
  world.RunFrames(10);
  EXPECT_EQ(ServerTime::serverTimeInTicks(), 0);
  EXPECT_EQ(ServerTime::CurrentTime(), 0);
}

TEST_F(ServerTimeTest, SettingDropsTheFractionOfASecond) {
  SetTime(1700000000.9);
  EXPECT_TRUE(ServerTime::systemTimeGet());
  // The .9 is gone before the seconds become ticks; the 160,000 on top are the frame that
  // delivered the message.
  EXPECT_EQ(ServerTime::serverTimeInTicks(), 1700000000 * kTicks + 160000);
  EXPECT_EQ(ServerTime::CurrentTime(), 1700000000);
  // Other numeric kinds convert the same way.
  SetTime(int32_t{42});
  EXPECT_EQ(ServerTime::serverTimeInTicks(), 42 * kTicks + 160000);
  SetTime(-1.5);
  EXPECT_EQ(ServerTime::serverTimeInTicks(), -1 * kTicks + 160000);
  // The clock stands at -10,000,000 + 160,000 = -9,840,000 ticks, and integer division by
  // 10,000,000 gives 0, not -1.
  EXPECT_EQ(ServerTime::CurrentTime(), 0) << "cut toward zero";
}

TEST_F(ServerTimeTest, TheClockAdvancesByRealTimeAlsoWithTimeStanding) {
  SetTime(1000.0);
  const int64_t start = ServerTime::serverTimeInTicks();
  world.RunFrames(10);
  EXPECT_EQ(ServerTime::serverTimeInTicks() - start, 10 * 160000);
  // Scale 0 stops game time and scale 4 speeds it up, yet ten frames add 1,600,000 ticks in each
  // case.
  world.loop().set_timeScale(0.0f);
  world.RunFrames(10);
  EXPECT_EQ(ServerTime::serverTimeInTicks() - start, 20 * 160000);
  world.loop().set_timeScale(4.0f);
  world.RunFrames(10);
  EXPECT_EQ(ServerTime::serverTimeInTicks() - start, 30 * 160000);
}

TEST_F(ServerTimeTest, ANonNumberKeepsTheClock) {
  SetTime(1000.0);
  const int64_t before = ServerTime::serverTimeInTicks();
  SetTime("not a number");
  // The clock keeps running from its old value, because the failed message cleared neither the
  // time nor the flag.
  EXPECT_EQ(ServerTime::serverTimeInTicks(), before + 160000) << "only the frame's advance";
  EXPECT_GT(world.log().ErrorCount(), 0u);
  // A handler called without a message does nothing.
  clock->OnUpdateServerTime(nullptr);
  clock->OnUpdateResetData(nullptr);
  EXPECT_EQ(ServerTime::serverTimeInTicks(), before + 160000);
}

// Counts the deliveries and checks that the forwarded message has an empty parameter.
struct ResetListener : std::enable_shared_from_this<ResetListener> {
  int calls = 0;
  void On(const std::shared_ptr<MobaMessage>& msg) {
    ++calls;
    EXPECT_TRUE(msg->Param().isNull());
  }
};

TEST_F(ServerTimeTest, DailyResetAsksTheScreensAndLeavesTheClock) {
  SetTime(1000.0);
  const int64_t before = ServerTime::serverTimeInTicks();
  auto listener = std::make_shared<ResetListener>();
  auto func = Message::MobaMessageFunc::bind<&ResetListener::On>(listener);
  Message::UIMessageManager::AddListener(Message::UIMessageType::UI_ResetData, func);
  BattleMessageManager::SendMsg(BattleMessageType::UpdateResetData, {});
  world.RunFrames(1);
  // The first frame delivers the battle message, whose handler only then sends the UI message.
  EXPECT_EQ(listener->calls, 0) << "sent during the pass: delivered by the next";
  world.RunFrames(1);
  EXPECT_EQ(listener->calls, 1);
  EXPECT_EQ(ServerTime::serverTimeInTicks(), before + 2 * 160000);
}

// The time belongs to the class and not to the component, so it stands still while no component
// exists and is not lost.
TEST_F(ServerTimeTest, ADestroyedClockNoLongerListensButKeepsItsValue) {
  SetTime(1000.0);
  engine::DestroyImmediate(clock);
  const int64_t kept = ServerTime::serverTimeInTicks();
  // Nobody listens any more, so the 5000 never reaches the clock, and without a component no frame
  // advances it.
  SetTime(5000.0);
  world.RunFrames(5);
  EXPECT_EQ(ServerTime::serverTimeInTicks(), kept);
  // A new clock continues from the old value.
  clock = root->AddComponent<ServerTime>();
  // The new component needs no new server time: the flag is still set, so its first frame already
  // adds ticks.
  world.RunFrames(1);
  EXPECT_EQ(ServerTime::serverTimeInTicks(), kept + 160000);
}

}  // namespace
}  // namespace OmbrelClient::Framework
