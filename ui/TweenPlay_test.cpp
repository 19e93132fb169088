// Grouped tween sequences and the windows' opening animations.
#include "ui/TweenPlay.h"

#include <gtest/gtest.h>

#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "ui/TweenManager.h"
#include "ui/Window_test.h"

namespace OmbrelClient::Framework::test {
namespace {

using engine::Ref;
using engine::TweenPosition;
using engine::UITweener;
using Strings = std::vector<std::string>;

// Tweeners of groups 2, 0, 0 and 5 (made in that order) and one of group -1
// on one object, each journaling its finish as "<name>"; the sequence's end is "end".
class TweenPlayTest : public ::testing::Test {
 protected:
  // Adding TweenPlay wakes it at once, so the tweeners must exist before it. Their journal
  // callbacks also enter the finished lists ahead of PlayNext, which puts the last tweener's name
  // before "end".
  void SetUp() override {
    go = engine::GameObject::Create("Animated");
    Add("g2", 2, 0.25f);
    Add("g0-long", 0, 0.5f);
    Add("g0-short", 0, 0.25f);
    Add("g5", 5, 0.25f);
    ignored = go->AddComponent<engine::TweenScale>();
    ignored->tweenGroup = -1;
    // UpdateTween does not touch a negative group, so the fixture switches this tweener off
    // itself; the tests can then tell whether the sequence ever switches it on.
    ignored->set_enabled(false);
    play = go->AddComponent<TweenPlay>();
    play->onFinished.push_back([this] { journal.push_back("end"); });
  }
  void Add(const std::string& name, int group, float duration) {
    auto t = go->AddComponent<TweenPosition>();
    t->tweenGroup = group;
    t->duration = duration;
    t->to = engine::Vector3(10, 0, 0);
    t->AddOnFinished([this, name] { journal.push_back(name); });
  }
  // Runs frames until the journal has n lines (at most 40 frames).
  void RunUntilLines(size_t n) { ASSERT_TRUE(world.RunUntil([&] { return journal.size() >= n; }, 40)); }

  // One frame is 0.25 s: the short tweeners finish in one frame, g0-long in two, and the limit of
  // 40 frames is 10 s.
  OmbrelClient::test::ClientWorld world{0.25};
  Ref<engine::GameObject> go;
  Ref<engine::TweenScale> ignored;
  Ref<TweenPlay> play;
  Strings journal;
};

// SetUp has already woken the component. Five frames are 1.25 s, longer than the longest tweener,
// so one left enabled would have written its name.
TEST_F(TweenPlayTest, WakingPreparesTheTweenersAndPlaysNothing) {
  ASSERT_EQ(play->mTweens.size(), 4u) << "the group -1 tweener is not taken";
  for (size_t i = 1; i < play->mTweens.size(); ++i) EXPECT_LE(play->mTweens[i - 1]->tweenGroup, play->mTweens[i]->tweenGroup);
  world.RunFrames(5);
  EXPECT_TRUE(journal.empty());
  for (auto& t : play->mTweens) EXPECT_FALSE(t->enabled());
}

// Both cases run on the same component, so the second also shows that Play rewinds to the end that
// suits its direction. Inside group 0 the duration decides the order of the names, so g0-short
// comes first both ways.
TEST_F(TweenPlayTest, TheSequencePlaysGroupByGroupInGroupOrderAndReportsItsEndOnce) {
  struct Case {
    const char* name;
    TweenPlay::Direction direction;
    Strings expected;
  };
  const Case cases[] = {
      {"forwards", TweenPlay::Direction::Forward, {"g0-short", "g0-long", "g2", "g5", "end"}},
      {"backwards", TweenPlay::Direction::Reverse, {"g5", "g2", "g0-short", "g0-long", "end"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    play->Play(c.direction);
    RunUntilLines(5);
    // Ten further frames leave time for a second "end" or an unwanted restart to show up in the
    // journal.
    world.RunFrames(10);
    EXPECT_EQ(journal, c.expected);
    EXPECT_FALSE(ignored->enabled());
    EXPECT_EQ(ignored->transform()->localScale(), engine::Vector3(1, 1, 1));
  }
}

// After one frame g0-short has lowered count from 2 to 1, so PlayNext returns early. The finish of
// g0-long brings it to 0 and starts group 2.
TEST_F(TweenPlayTest, AGroupStartsOnlyWhenEveryTweenerOfTheGroupBeforeHasFinished) {
  play->PlayForward();
  world.RunFrames(1);
  ASSERT_EQ(journal, Strings{"g0-short"});
  // Sorted by group the list is 0, 0, 2, 5, so position 2 holds g2 although it was added first.
  auto g2 = play->mTweens[2];
  ASSERT_EQ(g2->tweenGroup, 2);
  EXPECT_FALSE(g2->enabled()) << "g0-long still runs";
  RunUntilLines(2);
  EXPECT_EQ(journal, (Strings{"g0-short", "g0-long"}));
  EXPECT_TRUE(g2->enabled()) << "started by the group's last finish";
}

// Four names make one round, so the fifth and sixth lines belong to the second round; a reported
// end would have taken the fifth place.
TEST_F(TweenPlayTest, ALoopStartsAgainAtTheFirstGroupWithoutReportingAnEnd) {
  play->style = UITweener::Style::Loop;
  play->PlayForward();
  RunUntilLines(6);
  EXPECT_EQ(journal, (Strings{"g0-short", "g0-long", "g2", "g5", "g0-short", "g0-long"}));
}

// The restart comes while g0-short has finished and g0-long is still running, so count stands at 1
// and Begin has to set it back to 2.
TEST_F(TweenPlayTest, BeginningAgainRestartsTheSequenceAndEachTweenerStillAdvancesItOncePerFinish) {
  play->PlayForward();
  world.RunFrames(1);
  play->Begin();
  play->Begin();
  for (auto& t : play->mTweens) {
    const auto next = TweenPlay::Callback::bind<&TweenPlay::PlayNext>(play.raw());
    // UpdateTween has run four times by now: on waking, in PlayForward and in the two Begins. A
    // doubled entry would make g0-short alone use up the count of its group.
    EXPECT_EQ(std::count(t->onFinished.begin(), t->onFinished.end(), next), 1);
  }
  journal.clear();
  RunUntilLines(5);
  EXPECT_EQ(journal, (Strings{"g0-short", "g0-long", "g2", "g5", "end"}));
}

// The outer manager sets only tweenScale and the inner one only finalTweener, so each of them
// reports one end, and both messages carry the window's name.
TEST_F(WindowTest, AWindowReportsTheEndOfEachOpeningAnimationOfItsTemplate) {
  Template("Animated", R"({ "name": "Animated",
    "components": [
      { "type": "engine.TweenScale", "fields": { "from": [0.5, 0.5, 1], "to": [1, 1, 1], "duration": 0.1 } },
      { "type": "engine.TweenPosition", "fields": { "duration": 5, "tweenGroup": 1 } },
      { "type": "OmbrelClient.Framework.TweenManager",
        "fields": { "tweenScale": { "$ref": "Animated", "component": "engine.TweenScale" } } } ],
    "children": [ { "name": "Inner", "active": false,
      "components": [
        { "type": "engine.TweenPosition", "fields": { "duration": 0.1 } },
        { "type": "OmbrelClient.Framework.TweenManager",
          "fields": { "finalTweener": { "$ref": "Animated/Inner", "component": "engine.TweenPosition" } } } ] } ] })");
  auto w = Window(Cfg("Animated"));
  w->OpenView({});
  EXPECT_EQ(w->_tweenManager.size(), 2u) << "the inactive child's sequencer is found too";
  EXPECT_EQ(Messages(), Strings{"AfterOpen:Animated"});
  // The inner tweener cannot run while its object is inactive; switching it on lets the second
  // opening animation play.
  w->gameObject()->transform()->Find("Inner")->gameObject()->SetActive(true);
  world.RunFrames(8);
  EXPECT_EQ(Messages(), (Strings{"TweenEnd:Animated", "TweenEnd:Animated"})) << "the 5 s tweener is no opening tweener";
  // No manager refers to this tweener, so it was never given the window's callback.
  EXPECT_EQ(w->gameObject()->GetComponent<engine::TweenPosition>()->onFinished.size(), 0u);
}

}  // namespace
}  // namespace OmbrelClient::Framework::test
