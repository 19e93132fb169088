#include "engine/steer/TickedQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/runtime/ClockMath.h"
#include "engine/runtime/Time.h"
#include "engine/test/World.h"

namespace engine::steer {
namespace {

// 0.1 s frames, so that tick lengths fall on frame boundaries exactly.
struct QueueWorld {
  test::World world{0.1};
  std::vector<std::string> journal;
  std::shared_ptr<TickedObject> Entry(const std::string& label, float tick) {
    return std::make_shared<TickedObject>(
        [this, label](TickedObject&) { journal.push_back(label + "@" + std::to_string(Time::frameCount())); }, tick);
  }
};

TEST(TickedQueueTest, QueuesAreSharedByNameWithinAnEngine) {
  QueueWorld w;
  auto a = TickedQueue::Get("StepBack");
  EXPECT_EQ(TickedQueue::Get("StepBack"), a);
  EXPECT_NE(TickedQueue::Get("Radar"), a);
  EXPECT_EQ(TickedQueue::Get("Missing", false), nullptr);
}

TEST(TickedQueueTest, EachEntryIsCalledEveryTickLengthInDueOrder) {
  QueueWorld w;
  auto q = TickedQueue::Get("StepBack");
  q->Add(w.Entry("slow", 0.3f));
  q->Add(w.Entry("fast", 0.2f));
  w.world.RunFrames(6);  // game time 0.1 .. 0.6
  EXPECT_EQ(w.journal, (std::vector<std::string>{"fast@2", "slow@3", "fast@4", "slow@6", "fast@6"}));
}

// A tick length changed after the entry was served applies from its next
// serving on, also back to a length used before.
TEST(TickedQueueTest, AChangedTickLengthAppliesFromTheNextServing) {
  QueueWorld w;
  auto q = TickedQueue::Get("StepBack");
  auto e = w.Entry("e", 0.2f);
  q->Add(e);
  w.world.RunFrames(2);  // served at frame 2, next due at frame 4
  e->tickLength = 0.3f;
  w.world.RunFrames(5);  // frame 4, then frame 7 (next due at frame 10)
  e->tickLength = 0.2f;
  w.world.RunFrames(5);  // frame 10, then frame 12
  EXPECT_EQ(w.journal, (std::vector<std::string>{"e@2", "e@4", "e@7", "e@10", "e@12"}));
}

TEST(TickedQueueTest, RemovalStopsCallsAlsoFromAnotherEntrysCallback) {
  QueueWorld w;
  auto q = TickedQueue::Get("StepBack");
  auto victim = w.Entry("victim", 0.1f);
  int removals = 0;
  auto killer = std::make_shared<TickedObject>([&](TickedObject&) { removals += q->Remove(victim); }, 0.1f);
  q->Add(killer);  // registered first: served first when both are due
  q->Add(victim);
  w.world.RunFrames(3);
  EXPECT_TRUE(w.journal.empty());
  EXPECT_EQ(removals, 1);
  EXPECT_FALSE(victim->queued());
  EXPECT_FALSE(q->Remove(victim));
  EXPECT_EQ(q->Count(), 1u);
}

TEST(TickedQueueTest, AnEntryThatReAddsItselfIsServedOncePerFrame) {
  QueueWorld w;
  auto q = TickedQueue::Get("StepBack");
  int calls = 0;
  auto self = std::make_shared<TickedObject>(nullptr, 0.0f);
  self->callback = [&](TickedObject&) {
    ++calls;
    q->Add(self);
  };
  q->Add(self);
  w.world.RunFrames(3);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(q->Count(), 1u);
}

// The queue keeps an entry alive through its own callback: one that removes
// itself and drops the last outside owner still reads its own fields after.
TEST(TickedQueueTest, AnEntryThatRemovesAndReleasesItselfLivesToTheEndOfItsCall) {
  QueueWorld w;
  auto q = TickedQueue::Get("StepBack");
  auto owner = std::make_shared<TickedObject>(nullptr, 0.1f);
  std::weak_ptr<TickedObject> watch = owner;
  float readAfter = 0;
  owner->callback = [&](TickedObject& self) {
    q->Remove(owner);
    owner.reset();
    readAfter = self.tickLength;
  };
  q->Add(owner);
  w.world.RunFrames(2);
  EXPECT_FLOAT_EQ(readAfter, 0.1f);
  EXPECT_TRUE(watch.expired()) << "nothing holds a removed entry once its call is over";
  EXPECT_EQ(q->Count(), 0u);
}

TEST(TickedQueueTest, ServesAtMostTheLimitPerFrameAndHaltsWithTheClock) {
  QueueWorld w;
  auto q = TickedQueue::Get("Radar");
  q->maxProcessedPerUpdate = 1;
  q->Add(w.Entry("a", 0.1f));
  q->Add(w.Entry("b", 0.1f));
  w.world.RunFrames(2);
  EXPECT_EQ(w.journal, (std::vector<std::string>{"a@1", "b@2"}));
  Time::set_timeScale(0);
  w.journal.clear();
  q->maxProcessedPerUpdate = 0;
  w.world.RunFrames(3);
  // b was served at 0.2 and is due at 0.3, a (served at 0.1) at 0.2; time stands at 0.2.
  EXPECT_EQ(w.journal, (std::vector<std::string>{"a@3"}));
}

// Many entries of mixed tick lengths, some taken out and put back between
// frames (a re-added entry counts as registered last): every frame serves
// exactly the entries a plain model says are due, in the model's order (due
// time as the clock sums it, then registration).
TEST(TickedQueueTest, ManyEntriesAreServedAsAPlainScheduleSaysThroughRemovalsAndReAdds) {
  QueueWorld w;
  auto q = TickedQueue::Get("Radar");
  constexpr int kEntries = 40;
  struct Model {
    float tick = 0;
    double next = 0;
    uint64_t seq = 0;
    bool queued = true;
  };
  std::vector<Model> model(kEntries);
  std::vector<std::shared_ptr<TickedObject>> entries;
  uint64_t seq = 0;
  for (int i = 0; i < kEntries; ++i) {
    const float tick = static_cast<float>(i % 5 + 1) * 0.1f;
    model[static_cast<size_t>(i)] = {tick, Time::timeAsDouble() + WidenSeconds(tick), ++seq, true};
    entries.push_back(w.Entry(std::to_string(i), tick));
    q->Add(entries.back());
  }
  for (int frame = 1; frame <= 30; ++frame) {
    SCOPED_TRACE(frame);
    if (frame % 4 == 0) {
      // Between frames: every seventh entry (shifted each time) leaves, every
      // eleventh comes back (again), due one tick length from now.
      for (int i = frame % 7; i < kEntries; i += 7) {
        q->Remove(entries[static_cast<size_t>(i)]);
        model[static_cast<size_t>(i)].queued = false;
      }
      for (int i = frame % 11; i < kEntries; i += 11) {
        q->Add(entries[static_cast<size_t>(i)]);
        auto& m = model[static_cast<size_t>(i)];
        m = {m.tick, Time::timeAsDouble() + WidenSeconds(m.tick), ++seq, true};
      }
    }
    w.journal.clear();
    w.world.RunFrames(1);
    const double now = Time::timeAsDouble();
    std::vector<size_t> due;
    for (size_t i = 0; i < model.size(); ++i)
      if (model[i].queued && ClockReached(now, model[i].next)) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
      if (model[a].next != model[b].next) return model[a].next < model[b].next;
      return model[a].seq < model[b].seq;
    });
    std::vector<std::string> want;
    for (size_t i : due) {
      want.push_back(std::to_string(i) + "@" + std::to_string(frame));
      model[i].next = now + WidenSeconds(model[i].tick);
    }
    ASSERT_EQ(w.journal, want);
    size_t queued = 0;
    for (const auto& m : model) queued += m.queued ? 1 : 0;
    EXPECT_EQ(q->Count(), queued);
  }
}

TEST(TickedQueueTest, AThrowingCallbackIsLoggedAndTheQueueGoesOn) {
  QueueWorld w;
  auto q = TickedQueue::Get("StepBack");
  q->Add(std::make_shared<TickedObject>([](TickedObject&) { throw std::runtime_error("boom"); }, 0.1f));
  q->Add(w.Entry("after", 0.1f));
  w.world.RunFrames(1);
  EXPECT_EQ(w.journal, (std::vector<std::string>{"after@1"}));
  EXPECT_TRUE(w.world.log().Contains("boom"));
}

}  // namespace
}  // namespace engine::steer
