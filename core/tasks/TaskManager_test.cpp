/*
 * Runs the task runner frame by frame in a test world and checks in which order, and in which
 * frame, routines and Finished handlers act. Small routines and handlers write named events into a
 * Trace, and the tests compare that record after a fixed number of frames. The fixture adds a
 * TaskManager before any task starts, because Start does nothing without one. Most tasks are made
 * with Make, which attaches a recording handler to the state's own event; the later tests use Task
 * and its separate event.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/tasks/Task.h"
#include "core/tasks/TaskManager.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"

namespace OmbrelClient::Tasks {
namespace {

using TaskState = TaskManager::TaskState;

// What the routines and handlers saw, with the frame they saw it in.
struct Trace {
  // Parallel to frames: Add appends to both, so events[i] was seen in frames[i].
  std::vector<std::string> events;
  std::vector<int64_t> frames;
  void Add(std::string e) {
    events.push_back(std::move(e));
    frames.push_back(engine::Time::frameCount());
  }
  // The frame of the first event with this name, or -1 when it never came.
  int64_t FrameOf(const std::string& e) const {
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i] == e) return frames[i];
    return -1;
  }
  size_t Count(const std::string& e) const {
    size_t n = 0;
    for (auto& x : events) n += x == e;
    return n;
  }
};

// With n = 3 this records step0, step1, step2 and, in the resumption after the third wait, end.
engine::Routine Steps(Trace& t, int n) {
  for (int i = 0; i < n; ++i) {
    t.Add("step" + std::to_string(i));
    co_yield engine::WaitForNextFrame{};
  }
  t.Add("end");
}

engine::Routine NoWait(Trace& t) {
  t.Add("body");
  // Makes the function a coroutine although it never waits, so it finishes in its first step.
  co_return;
}

engine::Routine WaitSeconds(Trace& t, float s) {
  t.Add("before");
  co_yield engine::WaitForSeconds(s);
  t.Add("after");
}

engine::Routine Inner(Trace& t) {
  t.Add("inner");
  co_yield engine::WaitForSeconds(0.5f);
  t.Add("inner-end");
}

engine::Routine Outer(Trace& t) {
  t.Add("outer");
  // The yielded value is itself a routine: Outer resumes only when Inner has ended.
  co_yield Inner(t);
  t.Add("outer-end");
}

engine::Routine Throws(Trace& t) {
  t.Add("first");
  co_yield engine::WaitForNextFrame{};
  // Thrown on the second step, so the failure comes out of a resumption after a normal wait.
  throw std::runtime_error("step failed");
}

// The handler keeps a reference to the trace, which therefore has to outlive the task's run.
TaskState::FinishedHandler Recording(Trace& t) {
  return [&t](bool manual) { t.Add(manual ? "finished:manual" : "finished"); };
}

// Starts a task from inside a frame's update, as game code does.
struct Starter : engine::Behaviour {
  std::shared_ptr<TaskState> task;
  Trace* trace = nullptr;
  void Update() override {
    if (!task) return;
    trace->Add("start");
    task->Start();
    // Start runs once only; the state lives on because the wrapper holds its own shared_ptr.
    task.reset();
  }
};

class TaskRunnerTest : public ::testing::Test {
 protected:
  // Each frame lasts 0.25 s, so a wait of 1 s takes 4 frames and one of 5 s takes 20.
  engine::test::World world{0.25};
  engine::Ref<engine::GameObject> host;
  engine::Ref<TaskManager> manager;
  Trace trace;

  void SetUp() override {
    host = engine::GameObject::Create("GlobalObject");
    // Awake puts the component into TaskManager::singleton(), where Start looks for it.
    manager = host->AddComponent<TaskManager>();
  }
  std::shared_ptr<TaskState> Make(engine::Routine r) {
    auto s = TaskManager::CreateTask(std::move(r));
    s->Finished += Recording(trace);
    return s;
  }
};

TEST_F(TaskRunnerTest, TheFirstStepRunsOneFrameAfterStart) {
  auto state = Make(NoWait(trace));
  EXPECT_FALSE(state->Running());
  auto starter = host->AddComponent<Starter>();
  starter->trace = &trace;
  starter->task = state;
  world.RunFrames(1);
  EXPECT_EQ(trace.events, (std::vector<std::string>{"start"}));
  // Start sets the flag itself, so the task counts as running before its routine has taken a step.
  EXPECT_TRUE(state->Running());
  world.RunFrames(1);
  // The body and Finished(false) in the same resumption, the frame after Start.
  EXPECT_EQ(trace.events, (std::vector<std::string>{"start", "body", "finished"}));
  EXPECT_EQ(trace.FrameOf("body"), trace.FrameOf("start") + 1);
  EXPECT_EQ(trace.FrameOf("finished"), trace.FrameOf("body"));
  EXPECT_FALSE(state->Running());
  world.RunFrames(5);
  EXPECT_EQ(trace.Count("finished"), 1u);
}

TEST_F(TaskRunnerTest, WaitsOfTheWrappedRoutineAreForwarded) {
  auto state = Make(WaitSeconds(trace, 1.0f));
  state->Start();
  world.RunFrames(1);
  const int64_t before = trace.FrameOf("before");
  // Three more frames make 0.75 s of the 1 s wait; the fourth completes it.
  world.RunFrames(3);
  EXPECT_EQ(trace.Count("after"), 0u);
  world.RunFrames(1);
  EXPECT_EQ(trace.FrameOf("after"), before + 4) << "1 s of 0.25 s frames";
  EXPECT_EQ(trace.FrameOf("finished"), before + 4);

  // A nested routine runs inside the wrapper and the outer resumes when it ends.
  trace = {};
  auto nested = Make(Outer(trace));
  nested->Start();
  world.RunFrames(10);
  EXPECT_EQ(trace.events, (std::vector<std::string>{"outer", "inner", "inner-end", "outer-end", "finished"}));
  EXPECT_EQ(trace.FrameOf("inner"), trace.FrameOf("outer"));
  // 0.5 s in frames of 0.25 s is two frames.
  EXPECT_EQ(trace.FrameOf("inner-end"), trace.FrameOf("inner") + 2);
}

TEST_F(TaskRunnerTest, APausedTaskDoesNotAdvance) {
  auto state = Make(Steps(trace, 3));
  state->Start();
  // Start has already taken the wrapper's first step, which only waits a frame, so the pause is
  // seen before the routine has run at all.
  state->Pause();  // before the first resumption
  world.RunFrames(5);
  EXPECT_TRUE(trace.events.empty());
  EXPECT_TRUE(state->Running());
  EXPECT_TRUE(state->Paused());
  state->Unpause();
  // While paused the wrapper still wakes every frame and waits again, so one frame after Unpause
  // is enough for the next step.
  world.RunFrames(1);
  EXPECT_EQ(trace.events, (std::vector<std::string>{"step0"}));
  state->Pause();
  world.RunFrames(3);
  EXPECT_EQ(trace.events.size(), 1u);
  state->Unpause();
  world.RunFrames(10);
  EXPECT_EQ(trace.events, (std::vector<std::string>{"step0", "step1", "step2", "end", "finished"}));
}

TEST_F(TaskRunnerTest, StopTakesEffectAtTheNextResumption) {
  auto state = Make(WaitSeconds(trace, 5.0f));
  state->Start();
  world.RunFrames(1);
  const int64_t before = trace.FrameOf("before");
  // Stop only sets flags. The engine is still running the 5 s wait that the wrapper handed on, and
  // the wrapper sees the flags when that wait is over: 19 frames make 4.75 s, the 20th makes 5 s.
  state->Stop();
  EXPECT_FALSE(state->Running());
  world.RunFrames(19);
  EXPECT_EQ(trace.Count("finished:manual"), 0u) << "the 5 s wait is not cut short";
  world.RunFrames(1);
  EXPECT_EQ(trace.FrameOf("finished:manual"), before + 20);
  world.RunFrames(5);
  EXPECT_EQ(trace.Count("after"), 0u) << "a stopped routine is not advanced again";
  EXPECT_EQ(trace.Count("finished:manual"), 1u);
}

TEST_F(TaskRunnerTest, AFailingStepEndsTheWrapperWithoutFinished) {
  auto state = Make(Throws(trace));
  state->Start();
  world.RunFrames(5);
  EXPECT_EQ(trace.events, (std::vector<std::string>{"first"}));
  // The exception leaves the wrapper before it clears mRunning, so the flag stays set; the
  // coroutine handle is what shows that the run is over.
  EXPECT_TRUE(state->Running());
  EXPECT_FALSE(state->Routine().running());
  EXPECT_TRUE(world.log().Contains("step failed")) << world.log().Dump();
}

TEST_F(TaskRunnerTest, WithoutATaskManagerStartDoesNothing) {
  // OnDestroy clears the singleton, so the Start below returns before it sets mRunning or creates
  // a wrapper.
  engine::DestroyImmediate(manager);
  EXPECT_FALSE(TaskManager::singleton());
  auto state = Make(NoWait(trace));
  state->Start();
  world.RunFrames(3);
  EXPECT_FALSE(state->Running());
  EXPECT_TRUE(trace.events.empty());
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

TEST_F(TaskRunnerTest, DestroyingTheTaskManagerEndsEveryWrapperWithoutFinished) {
  auto state = Make(Steps(trace, 100));
  state->Start();
  // Two frames record step0 and step1, so step2 would be the next event if the wrapper survived
  // its host.
  world.RunFrames(2);
  engine::DestroyImmediate(host);
  world.RunFrames(3);
  EXPECT_EQ(trace.Count("finished"), 0u);
  EXPECT_EQ(trace.Count("step2"), 0u);
  EXPECT_FALSE(state->Routine().running());
}

TEST_F(TaskRunnerTest, ATaskRelaysFinishedEvenWhenNobodyHoldsIt) {
  Trace relayed;
  {
    auto task = std::make_shared<Task>(WaitSeconds(trace, 0.5f), true);
    EXPECT_TRUE(task->Running());
    task->Finished += Recording(relayed);
    // The wrapper has not resumed yet, so it finds mRunning cleared at its first resumption and
    // ends without ever stepping the routine. The Task is gone by then, but the wrapper keeps the
    // state, and with it the event.
    task->Stop();
  }
  world.RunFrames(3);
  EXPECT_EQ(relayed.events, (std::vector<std::string>{"finished:manual"}));

  Task manual(NoWait(trace), false);
  manual.Finished += Recording(relayed);
  EXPECT_FALSE(manual.Running());
  // Without autoStart no wrapper exists, so frames pass without effect until Start is called.
  world.RunFrames(2);
  EXPECT_EQ(relayed.events.size(), 1u) << "not started";
  manual.Start();
  world.RunFrames(1);
  EXPECT_EQ(relayed.events, (std::vector<std::string>{"finished:manual", "finished"}));
}

}  // namespace
}  // namespace OmbrelClient::Tasks

namespace OmbrelClient::Tasks {
namespace {

// A task's handlers hear the end ahead of those added to its state, for an
// end by itself and for a stop, as one end: the state's handlers are those it
// had when the end began. A handler removed from the task is not called.
TEST_F(TaskRunnerTest, ATasksHandlersHearTheEndAheadOfItsStates) {
  struct Case {
    const char* name;
    bool stop;
  };
  for (const Case& c : {Case{"ends by itself", false}, Case{"stopped", true}}) {
    SCOPED_TRACE(c.name);
    Trace heard;
    auto task = std::make_shared<Task>(Steps(trace, 2), true);
    // Both handlers are kept in variables because the task's handler below adds one and removes
    // the other while the end is under way.
    TaskState::FinishedHandler late = [&heard](bool) { heard.Add("added by the task's handler"); };
    TaskState::FinishedHandler gone = [&heard](bool) { heard.Add("removed by the task's handler"); };
    task->mTaskState->Finished += [&heard](bool manual) { heard.Add(manual ? "state:manual" : "state"); };
    task->mTaskState->Finished += gone;
    task->Finished += [&heard, &task, late, gone](bool manual) {
      heard.Add(manual ? "task:manual" : "task");
      task->mTaskState->Finished += late;
      task->mTaskState->Finished -= gone;
    };
    TaskState::FinishedHandler dropped = Recording(heard);
    task->Finished += dropped;
    // If this removal failed, a "finished" entry would turn up in the list compared below.
    task->Finished -= dropped;
    if (c.stop) task->Stop();
    // The unstopped case needs three frames, for step0, step1 and the end; the stopped one ends in
    // the first.
    world.RunFrames(4);
    // the state's handlers as the end began: the one removed meanwhile still
    // hears it, the one added meanwhile does not
    EXPECT_EQ(heard.events,
              c.stop ? (std::vector<std::string>{"task:manual", "state:manual", "removed by the task's handler"})
                     : (std::vector<std::string>{"task", "state", "removed by the task's handler"}));
    EXPECT_FALSE(task->Running());
    // Only the handler that edits the state's event is left on the task's own event.
    EXPECT_EQ(task->Finished.Count(), 1u);
  }
}

}  // namespace
}  // namespace OmbrelClient::Tasks
