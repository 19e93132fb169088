/*
 * Checks the entry list by calling Run directly, and the repeating engine call by running frames.
 * Targets write their object's name and the frame to a shared journal, so one comparison covers
 * which entries ran, in what order and when.
 */
#include "lua_host/TimerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelScript {
namespace {

// A file-level pointer because AddComponent creates the targets, leaving no constructor to hand
// them the list. It is set only between SetUp and TearDown; a target ticked outside that span
// would dereference null.
std::vector<std::string>* journal = nullptr;

// A timer target journalling "name@frame".
class Ticking : public engine::Behaviour, public ITimerBehaviour {
 public:
  void TimerUpdate() override { journal->push_back(gameObject()->name() + "@" + std::to_string(engine::Time::frameCount())); }
};

class TimerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal = &lines;
    manager = engine::GameObject::Create("GlobalObject")->AddComponent<TimerManager>();
  }
  void TearDown() override { journal = nullptr; }
  std::shared_ptr<TimerInfo> Entry(const std::string& name) {
    auto target = engine::GameObject::Create(name)->AddComponent<Ticking>();
    return std::make_shared<TimerInfo>("Ticking", engine::Ref<engine::Object>(target));
  }

  // 4 frames per second of game time.
  OmbrelClient::test::ClientWorld world{0.25};
  engine::Ref<TimerManager> manager;
  std::vector<std::string> lines;
};

// No frame is run, hence the tag @0. Six additions make five entries since a is given twice; plain
// has a target that is no ITimerBehaviour and none has no target at all. Both are skipped yet stay
// listed, so only c is dropped.
TEST_F(TimerManagerTest, PassesTickRunnableEntriesInOrderAndDropTheRemovedAfterwards) {
  auto a = Entry("a");
  auto b = Entry("b");
  auto c = Entry("c");
  auto plain = std::make_shared<TimerInfo>("GameObject", engine::Ref<engine::Object>(engine::GameObject::Create("x")));
  auto none = std::make_shared<TimerInfo>("None", engine::Ref<engine::Object>());
  for (const auto& e : {a, b, plain, none, c, a}) manager->AddTimerEvent(e);
  ASSERT_EQ(manager->objects.size(), 5u) << "an entry is listed once";

  manager->StopTimerEvent(b);
  manager->RemoveTimerEvent(c);
  manager->Run();
  EXPECT_EQ(lines, (std::vector<std::string>{"a@0"})) << "stopped, marked and non-timer entries are skipped";
  EXPECT_EQ(manager->objects.size(), 4u) << "the marked entry is dropped after the pass";
  EXPECT_EQ(a->tick, 1);
  EXPECT_EQ(b->tick, 0);

  // Operations on an entry that is not listed do nothing.
  auto stranger = Entry("stranger");
  manager->StopTimerEvent(stranger);
  manager->RemoveTimerEvent(stranger);
  EXPECT_FALSE(stranger->stop || stranger->delete_);
}

TEST_F(TimerManagerTest, ResumeClearsStopAndLeavesAMarkedEntryMarked) {
  auto stopped = Entry("stopped");
  auto marked = Entry("marked");
  manager->AddTimerEvent(stopped);
  manager->AddTimerEvent(marked);
  manager->StopTimerEvent(stopped);
  manager->RemoveTimerEvent(marked);
  manager->ResumeTimerEvent(stopped);
  // Clears only stop. delete_ stays set, so the entry is neither called nor kept by the pass
  // below.
  manager->ResumeTimerEvent(marked);
  manager->Run();
  EXPECT_EQ(lines, (std::vector<std::string>{"stopped@0"}));
  ASSERT_EQ(manager->objects.size(), 1u);
  EXPECT_EQ(manager->objects[0], stopped);
}

TEST_F(TimerManagerTest, StartRunsAtOnceThenEveryIntervalAndASecondStartDoublesThePasses) {
  manager->AddTimerEvent(Entry("t"));
  // Three passes: one at once, then one after 4 and one after 8 frames.
  world.RunFrames(9);  // Start asks for StartTimer(1): a pass now and every 4 frames
  EXPECT_EQ(manager->Interval(), 1.0f);
  const std::vector<std::string> once = lines;
  ASSERT_EQ(once.size(), 3u) << ::testing::PrintToString(once);
  lines.clear();

  // The first repeating call goes on: the new one runs at once, then both every 4 frames.
  manager->StartTimer(1.0f);
  world.RunFrames(8);
  // Two passes come from the first call and three from the second, which falls due at once and
  // again 4 and 8 frames after it was started.
  EXPECT_EQ(lines.size(), 5u) << ::testing::PrintToString(lines);
  // One cancel by name ends both repeating calls; 8 silent frames cover two periods.
  manager->StopTimer();
  lines.clear();
  world.RunFrames(8);
  EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace OmbrelScript
