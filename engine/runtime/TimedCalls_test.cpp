/*
 * Drives TimedCalls through a FrameLoop on a simulated clock of 0.1 s a frame. Calls write
 * "owner.name@frame" or a bare label with its frame to a journal, so one comparison checks both
 * the order and the frame of every run. Count and IsInvoking then show whether the indexes were
 * emptied too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/TimedCalls.h"

namespace engine {
namespace {

struct Owner : Object {
  explicit Owner(std::string name) : Object(std::move(name)) {}
  // The fixture's Ref still holds the object afterwards, so raw() goes on serving as the lookup
  // key.
  void Kill() { MarkDestroyed(); }
};

class TimedCallsTest : public ::testing::Test {
 protected:
  TimedCallsTest() { loop.UseSimulatedClock(0.1); }
  std::function<void()> Note(std::string label) {
    // The label is captured by value because the function runs frames after Note has returned.
    return [this, label] { journal.push_back(label + "@" + std::to_string(loop.frameCount())); };
  }
  void Add(const Ref<Owner>& owner, const std::string& name, float delay, float repeat = -1.0f) {
    calls().Add(owner, name, delay, repeat, Note(owner->name() + "." + name));
  }
  TimedCalls& calls() { return loop.timedCalls(); }

  FrameLoop loop;
  std::vector<std::string> journal;
  Ref<Owner> a = New<Owner>("a"), b = New<Owner>("b");
};

TEST_F(TimedCallsTest, DueCallsRunInDueOrderThenInTheOrderAdded) {
  // Delays fall between frames: 0.05 runs at 0.1 (frame 1), 0.15 at 0.2 (frame 2) and 0.25 at 0.3
  // (frame 3).
  Add(a, "late", 0.25f);
  Add(b, "tie1", 0.15f);
  Add(a, "tie2", 0.15f);
  Add(a, "first", 0.05f);
  loop.RunFrames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.first@1", "b.tie1@2", "a.tie2@2", "a.late@3"}));
  EXPECT_EQ(calls().Count(), 0u);
  EXPECT_FALSE(calls().IsInvoking(a.raw()));
  EXPECT_FALSE(calls().IsInvoking(b.raw()));
}

TEST_F(TimedCallsTest, CancelByNameOrAllAndTheIndexFollowsEveryRemoval) {
  Add(a, "x", 0.1f, 0.1f);
  Add(a, "x", 0.2f);
  Add(a, "y", 0.1f);
  Add(b, "x", 0.1f);
  EXPECT_TRUE(calls().IsInvoking(a.raw(), "x"));
  EXPECT_FALSE(calls().IsInvoking(b.raw(), "y"));

  // Takes both of a's "x" calls, the repeating and the single one, leaving a.y and b.x.
  calls().Cancel(a.raw(), "x");
  EXPECT_FALSE(calls().IsInvoking(a.raw(), "x"));
  EXPECT_TRUE(calls().IsInvoking(a.raw(), "y"));
  EXPECT_TRUE(calls().IsInvoking(b.raw(), "x")) << "another owner's call of that name stays";
  calls().Cancel(a.raw(), "no such name");
  EXPECT_EQ(calls().Count(), 2u);

  loop.RunFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.y@1", "b.x@1"}));
  EXPECT_FALSE(calls().IsInvoking(a.raw())) << "a call that ran once leaves the index";

  Add(a, "r", 0.0f, 0.1f);
  Add(a, "s", 1.0f);
  calls().Cancel(a.raw());
  EXPECT_FALSE(calls().IsInvoking(a.raw()));
  EXPECT_EQ(calls().Count(), 0u);
  // Runs past the 1 s delay of "s", so a call that survived the cancel would show in the journal.
  loop.RunFrames(12);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TimedCallsTest, CallsChangingTheListWhileTheyRun) {
  // A due call cancels a later due one, adds a call due now and repeats on
  // itself: the cancelled one does not run, the new ones wait for a later frame.
  Add(a, "victim", 0.1f);
  calls().Add(a, "changer", 0.05f, -1.0f, [&] {
    Note("changer")();
    calls().Cancel(a.raw(), "victim");
    Add(b, "added", 0.0f);
  });
  int repeats = 0;
  calls().Add(b, "self", 0.0f, 0.1f, [&] {
    Note("self")();
    // Cancels from inside its own second run, after the next repeat has already been queued.
    if (++repeats == 2) calls().Cancel(b.raw(), "self");
  });
  loop.RunFrames(4);
  // "self", due at 0, has fallen a period behind by 0.1 and moves to 0.2, so "added", due at 0.1,
  // goes ahead of it in frame 2.
  EXPECT_EQ(journal, (std::vector<std::string>{"self@1", "changer@1", "b.added@2", "self@2"}));
  EXPECT_EQ(calls().Count(), 0u);
}

TEST_F(TimedCallsTest, ACallOfADestroyedOwnerIsDroppedWhenDue) {
  Add(a, "x", 0.1f, 0.1f);
  Add(b, "x", 0.1f);
  // Both calls are still listed here; a's is removed at its turn in frame 1 without running, and
  // b's runs as usual.
  a->Kill();
  loop.RunFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"b.x@1"}));
  EXPECT_EQ(calls().Count(), 0u);
  EXPECT_FALSE(calls().IsInvoking(a.raw()));
}

}  // namespace
}  // namespace engine
