#include <gtest/gtest.h>

#include "core/UtilsTypes.h"
#include "core/tasks/TimeoutController.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"

namespace OmbrelClient::Utils {
namespace {

// 30 frames of 1/30 s: one second per 30 frames of scaled time.
class TimeoutControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUtilsTypes();
    go = engine::GameObject::Create("window");
    timer = go->AddComponent<TimeoutController>();
  }
  TimeoutController::Callback Count(int& n) {
    return TimeoutController::Callback([&n] { ++n; });
  }

  engine::test::World world;
  engine::Ref<engine::GameObject> go;
  engine::Ref<TimeoutController> timer;
};

TEST_F(TimeoutControllerTest, FiresOnceAfterTheDelay) {
  int calls = 0;
  timer->StartTimeOut(2.0f, Count(calls));
  world.RunFrames(55);
  EXPECT_EQ(calls, 0) << "about 1.8 s";
  world.RunFrames(10);
  EXPECT_EQ(calls, 1) << "about 2.2 s";
  EXPECT_FALSE(timer->OnTimeoutCallback) << "dropped after the call";
  world.RunFrames(90);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimeoutControllerTest, NonPositiveTimeoutDoesNothingAtAll) {
  int calls = 0;
  timer->StartTimeOut(0.0f, Count(calls));
  timer->StartTimeOut(-1.0f, Count(calls));
  EXPECT_FALSE(timer->OnTimeoutCallback) << "not even stored";
  world.RunFrames(30);
  EXPECT_EQ(calls, 0);
}

TEST_F(TimeoutControllerTest, StopCancelsAndDropsTheCallback) {
  int calls = 0;
  timer->StartTimeOut(2.0f, Count(calls));
  world.RunFrames(10);
  timer->StopTimeOut();
  EXPECT_FALSE(timer->OnTimeoutCallback);
  world.RunFrames(120);
  EXPECT_EQ(calls, 0);
}

TEST_F(TimeoutControllerTest, ASecondStartKeepsTheEarlierDeadlineAndCallsTheNewerCallback) {
  int first = 0, second = 0;
  timer->StartTimeOut(1.0f, Count(first));
  timer->StartTimeOut(3.0f, Count(second));
  world.RunFrames(36);  // about 1.2 s
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1) << "the earlier deadline fires with the newer callback";
  EXPECT_FALSE(timer->IsInvoking()) << "and cancels the later schedule";
  world.RunFrames(90);  // past 3 s: the later schedule was cancelled
  EXPECT_EQ(second, 1);
}

TEST_F(TimeoutControllerTest, FollowsTheTimeScale) {
  int calls = 0;
  timer->StartTimeOut(1.0f, Count(calls));
  engine::Time::set_timeScale(0.0f);
  world.RunFrames(90);
  EXPECT_EQ(calls, 0) << "paused game time holds the time-out";
  engine::Time::set_timeScale(1.0f);
  world.RunFrames(36);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimeoutControllerTest, DestroyingTheObjectCancels) {
  int calls = 0;
  timer->StartTimeOut(1.0f, Count(calls));
  engine::Destroy(go);
  world.RunFrames(60);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(timer->OnTimeoutCallback);
}

}  // namespace
}  // namespace OmbrelClient::Utils
