#include <gtest/gtest.h>
#include <vector>

#include "core/tasks/CoroutineManager.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/test/World.h"

namespace OmbrelClient::Tasks {
namespace {

engine::Routine Wait(int& steps, float seconds) {
  ++steps;
  co_yield engine::WaitForSeconds(seconds);
  ++steps;
}

engine::Routine EveryFrame(int& steps) {
  for (;;) {
    ++steps;
    co_yield engine::WaitForNextFrame{};
  }
}

class CoroutineManagerTest : public ::testing::Test {
 protected:
  engine::test::World world{0.25};
  CoroutineManager group;

  void SetUp() override { engine::GameObject::Create("GlobalObject")->AddComponent<TaskManager>(); }

  // Records each Finished of the task as +1 (ended by itself) or -1 (stopped).
  void Watch(const std::shared_ptr<Task>& t, std::vector<int>& out) {
    t->Finished += [&out](bool manual) { out.push_back(manual ? -1 : 1); };
  }
};

TEST_F(CoroutineManagerTest, StopAllEmptiesTheListAtOnceAndEachTaskFinishesWhenItsWaitEnds) {
  int steps = 0;
  std::vector<int> a, b;
  auto ta = group.StartCoroutine(Wait(steps, 0.5f));
  auto tb = group.StartCoroutine(Wait(steps, 1.0f));
  Watch(ta, a);
  Watch(tb, b);
  world.RunFrames(1);
  EXPECT_EQ(steps, 2);
  group.StopAllCoroutine();
  EXPECT_TRUE(group.taskList.empty());
  EXPECT_FALSE(ta->Running());
  world.RunFrames(2);
  EXPECT_EQ(a, std::vector<int>{-1});
  EXPECT_TRUE(b.empty());
  world.RunFrames(2);
  EXPECT_EQ(b, std::vector<int>{-1});
  EXPECT_EQ(steps, 2) << "no routine was advanced after its stop";
}

TEST_F(CoroutineManagerTest, OperationsOnATaskOfAnotherGroupDoNothing) {
  CoroutineManager other;
  int steps = 0;
  auto foreign = other.StartCoroutine(EveryFrame(steps));
  group.StopCoroutine(foreign);
  group.PauseCoroutine(foreign);
  world.RunFrames(3);
  EXPECT_TRUE(foreign->Running());
  EXPECT_FALSE(foreign->Paused());
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(other.taskList.size(), 1u);

  other.StopCoroutine(foreign);
  EXPECT_TRUE(other.taskList.empty());
  world.RunFrames(3);
  EXPECT_EQ(steps, 3);
}

TEST_F(CoroutineManagerTest, PauseAndResume) {
  int s1 = 0, s2 = 0;
  auto t1 = group.StartCoroutine(EveryFrame(s1));
  auto t2 = group.StartCoroutine(EveryFrame(s2));
  world.RunFrames(2);
  group.PauseAllCoroutine();
  world.RunFrames(3);
  EXPECT_EQ(s1, 2);
  EXPECT_EQ(s2, 2);
  group.ResumeCoroutine(t2);
  world.RunFrames(2);
  EXPECT_EQ(s1, 2);
  EXPECT_EQ(s2, 4);
  group.ResumeAllCoroutine();
  group.PauseCoroutine(t2);
  world.RunFrames(1);
  EXPECT_EQ(s1, 3);
  EXPECT_EQ(s2, 4);
}

TEST_F(CoroutineManagerTest, ATaskMadeWithoutAutoStartWaitsForStart) {
  int steps = 0;
  std::vector<int> done;
  auto t = group.StartCoroutine(Wait(steps, 0.25f), false);
  Watch(t, done);
  ASSERT_EQ(group.taskList.size(), 1u);
  EXPECT_EQ(group.taskList[0], t);
  world.RunFrames(3);
  EXPECT_FALSE(t->Running());
  EXPECT_EQ(steps, 0);
  t->Start();
  world.RunFrames(3);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(done, std::vector<int>{1});
  EXPECT_EQ(group.taskList.size(), 1u) << "finished tasks stay in the list";
}

}  // namespace
}  // namespace OmbrelClient::Tasks
