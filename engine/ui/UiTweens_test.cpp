// Tweens advance by frame time over their duration, in their style, and
// report their end through the finished callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UILabel.h"

namespace engine {
namespace {

// Quarter-second frames: a one-second tween moves its factor by exactly 0.25 per frame.
class UiTweensTest : public ::testing::Test {
 protected:
  Ref<TweenPosition> MoveTween(UITweener::Style style) {
    auto go = GameObject::Create("Moving");
    auto t = go->AddComponent<TweenPosition>();
    t->from = Vector3(0, 0, 0);
    t->to = Vector3(100, 0, 0);
    t->duration = 1.0f;
    t->style = style;
    t->ResetToBeginning();
    t->AddOnFinished([this] { finished.push_back(world.loop().frameCount()); });
    return t;
  }
  test::World world{0.25};
  std::vector<int64_t> finished;
};

TEST_F(UiTweensTest, EachStyleMovesByFrameTimeAndOnlyOnceEndsAndReports) {
  struct Case {
    const char* name;
    UITweener::Style style;
    int frames;
    float x;
    int direction;
    bool enabled;
    size_t finishedCalls;
  };
  const Case cases[] = {
      {"once, half way", UITweener::Style::Once, 2, 50, 1, true, 0},
      {"once, at the end", UITweener::Style::Once, 4, 100, 1, false, 1},
      {"once, long after the end", UITweener::Style::Once, 9, 100, 1, false, 1},
      {"loop wraps to the start", UITweener::Style::Loop, 5, 25, 1, true, 0},
      {"ping-pong turns round at the end", UITweener::Style::PingPong, 5, 75, -1, true, 0},
      {"ping-pong turns round again at the start", UITweener::Style::PingPong, 9, 25, 1, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    finished.clear();
    auto t = MoveTween(c.style);
    const int64_t start = world.loop().frameCount();
    world.RunFrames(c.frames);
    EXPECT_FLOAT_EQ(t->transform()->localPosition().x, c.x);
    EXPECT_EQ(t->direction(), c.direction);
    EXPECT_EQ(t->enabled(), c.enabled);
    ASSERT_EQ(finished.size(), c.finishedCalls);
    if (c.finishedCalls) {
      EXPECT_EQ(finished[0], start + 4) << "the frame whose time reaches the duration";
    }
    Destroy(t->gameObjectRef());
    world.RunFrames(1);
  }
}

TEST_F(UiTweensTest, ReplayBackwardsRunsFromTheEndToTheStartAndPlayGoesOnFromWhereItStands) {
  auto t = MoveTween(UITweener::Style::Once);
  world.RunFrames(4);
  ASSERT_EQ(finished.size(), 1u);
  t->Replay(false);
  EXPECT_FLOAT_EQ(t->transform()->localPosition().x, 100) << "reset to the start of the backward direction";
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(t->transform()->localPosition().x, 75);
  t->PlayForward();
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(t->transform()->localPosition().x, 100);
  EXPECT_EQ(finished.size(), 2u);
  t->Replay(false);
  world.RunFrames(4);
  EXPECT_FLOAT_EQ(t->transform()->localPosition().x, 0);
  EXPECT_EQ(finished.size(), 3u);
  t->Begin();
  EXPECT_EQ(t->direction(), -1) << "Begin keeps the last direction";
}

TEST_F(UiTweensTest, PausedOrTimeScaledTweensHoldTheirFactor) {
  auto t = MoveTween(UITweener::Style::Once);
  t->isPause = true;
  world.RunFrames(2);
  EXPECT_FLOAT_EQ(t->tweenFactor(), 0);
  t->isPause = false;
  Time::set_timeScale(0);
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(t->tweenFactor(), 0.25f) << "unscaled time by default";
  t->ignoreTimeScale = false;
  world.RunFrames(2);
  EXPECT_FLOAT_EQ(t->tweenFactor(), 0.25f);
  Time::set_timeScale(1);
  t->set_enabled(false);
  world.RunFrames(2);
  EXPECT_FLOAT_EQ(t->tweenFactor(), 0.25f) << "a disabled tweener does not advance";
}

TEST_F(UiTweensTest, FinishedCallbacksAreListedOnceAndTheListMayChangeWhileTheyRun) {
  auto t = MoveTween(UITweener::Style::Once);
  std::vector<std::string> calls;
  UITweener::Callback first = [&] { calls.push_back("first"); };
  UITweener::Callback second = [&] {
    calls.push_back("second");
    t->SetOnFinished(first);
  };
  t->SetOnFinished(first);
  t->AddOnFinished(first);
  t->AddOnFinished(second);
  EXPECT_EQ(t->onFinished.size(), 2u);
  world.RunFrames(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  t->Replay(true);
  world.RunFrames(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
  EXPECT_TRUE(finished.empty()) << "SetOnFinished replaced the fixture's callback";
}

TEST_F(UiTweensTest, BeginTakesTheCurrentValueAsStartAndAZeroDurationEndsAtOnce) {
  auto go = GameObject::Create("Label");
  auto label = go->AddComponent<UILabel>();
  label->set_alpha(0.2f);
  auto fade = TweenAlpha::Begin(go, 1.0f, 1.0f);
  EXPECT_FLOAT_EQ(fade->from, 0.2f);
  world.RunFrames(2);
  EXPECT_FLOAT_EQ(label->alpha(), 0.6f);

  auto tint = TweenColor::Begin(go, 0.0f, Color(1, 0, 0, 1));
  EXPECT_FALSE(tint->enabled());
  EXPECT_EQ(label->color, Color(1, 0, 0, 1));
  auto grow = TweenScale::Begin(go, 0.0f, Vector3(2, 2, 2));
  EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(TweenScale::Begin(go, 1.0f, Vector3(1, 1, 1)), grow) << "the object's tweener is reused";
  EXPECT_EQ(grow->from, Vector3(2, 2, 2));
  EXPECT_TRUE(grow->enabled());
}

TEST_F(UiTweensTest, RotationInterpolatesTheAnglesSoAFullTurnSpins) {
  auto go = GameObject::Create("Spinner");
  auto spin = go->AddComponent<TweenRotation>();
  spin->to = Vector3(0, 360, 0);  // the same rotation as `from`: only an angle blend turns
  spin->ResetToBeginning();
  spin->AddOnFinished([this] { finished.push_back(world.loop().frameCount()); });
  const float expected[] = {90, 180, 270, 0};
  for (float y : expected) {
    SCOPED_TRACE(y);
    world.RunFrames(1);
    EXPECT_LT(Quaternion::Angle(go->transform()->localRotation(), Quaternion::Euler(0, y, 0)), 0.01f);
  }
  EXPECT_EQ(finished.size(), 1u);
  EXPECT_FALSE(spin->enabled());

  // Begin starts from the object's current rotation; a zero duration lands at once.
  go->transform()->set_localRotation(Quaternion::Euler(0, 30, 0));
  auto turn = TweenRotation::Begin(go, 0.0f, Quaternion::Euler(0, 0, 45));
  EXPECT_EQ(turn, spin);
  EXPECT_LT(Quaternion::Angle(Quaternion::Euler(turn->from), Quaternion::Euler(0, 30, 0)), 0.01f);
  EXPECT_LT(Quaternion::Angle(go->transform()->localRotation(), Quaternion::Euler(0, 0, 45)), 0.01f);
  EXPECT_FALSE(turn->enabled());
}

}  // namespace
}  // namespace engine
