/*
 * Drives Lua timers from script through the coroutines of a LuaTimerManager component and checks
 * at which frame each function is called. The scripts append names to a Lua table; Harvest moves
 * them into a native journal, tagged with the frame counted from origin. Calls made while a timer
 * is being created are therefore tagged before any frame runs, and later ones right after the
 * frame that made them. Expected frames follow from the interval and the frame rate, so a change
 * to either shifts all of the numbers below.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/lua/LuaTable.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"
#include "lua_host/LuaHost_test.h"
#include "lua_host/LuaTimerManager.h"

namespace OmbrelScript::test {
namespace {

// Timer functions journal their names; the test tags each with the frame,
// relative to the frame the timers were made in. 30 frames per second of game
// time: an interval of 2 s is 60 frames.
const char* kLobby = R"(
calls = {}
function A() calls[#calls + 1] = 'A' end
function B() calls[#calls + 1] = 'B' end
function C() calls[#calls + 1] = 'C' end
function Fails() calls[#calls + 1] = 'Fails'; error('timer failed') end
Timers = OmbrelScript.LuaTimerManager
function Main() end
)";

class LuaTimerTest : public LuaHostTest {
 protected:
  // The script is written before Start(), and the globals it defines are what the later chunks
  // use. origin is taken last, so the frames spent starting up do not count.
  void SetUp() override {
    LuaHostTest::SetUp();
    Write("Lobby.lua", kLobby);
    ASSERT_TRUE(Start());
    timers = engine::GameObject::Create("Timers")->AddComponent<LuaTimerManager>();
    origin = engine::Time::frameCount();
  }

  // Runs Lua, collecting the calls it makes at once.
  int32_t Create(const std::string& call) {
    // A failed creation gives 0. Harvesting here, before any frame, is what tags the call of a
    // call-first timer with @0 instead of the next frame.
    auto id = static_cast<int32_t>(Eval(call).ToDouble());
    Harvest();
    return id;
  }
  // Does not harvest: a call made by the chunk itself would be tagged with the frame of the next
  // Step.
  void Run(const std::string& chunk) { lua->DoString(chunk); }
  // Frames one by one, tagging the calls of each with its relative frame.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      world.RunFrames(1);
      Harvest();
    }
  }
  // Takes a frame counted from origin, not a number of frames: StepTo(150) at frame 90 runs 60. A
  // target already passed runs nothing.
  void StepTo(int relativeFrame) { Step(relativeFrame - Now()); }
  int Now() const { return engine::Time::frameCount() - origin; }
  // Replacing the table after reading it keeps a name from being journalled twice. Several calls
  // in one frame keep their order and share a tag.
  void Harvest() {
    auto t = lua->GetTable("calls");
    for (int i = 1; t && i <= t->Length(); ++i) journal.push_back(t->Get(i).ToString() + "@" + std::to_string(Now()));
    lua->DoString("calls = {}");
  }

  engine::Ref<LuaTimerManager> timers;
  int origin = 0;
  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(LuaTimerTest, TimersCallOnScaledTimeBeforeOrAfterEachWait) {
  struct Case {
    const char* name;
    bool loop, beforeInvoke;
    Journal calls;
    int endsAt;  // relative frame at which timerNum drops to 0; -1: never
  };
  // A one-call timer that calls first still waits out its interval before it ends, so both
  // one-call cases end at 60 although their calls are 60 frames apart.
  const Case cases[] = {
      {"one call, call first", false, true, {"A@0"}, 60},
      {"one call, wait first", false, false, {"A@60"}, 60},
      {"looping, call first", true, true, {"A@0", "A@60", "A@120", "A@180"}, -1},
      {"looping, wait first", true, false, {"A@60", "A@120", "A@180"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    // Each case starts its own frame count, and the timer count is compared with the value before
    // it, so timers of earlier cases do not disturb the expectations.
    origin = engine::Time::frameCount();
    const int before = timers->timerNum;
    const int32_t id = Create("Timers.CreateTimerEvent('A', 2, " + std::string(c.loop ? "true" : "false") + ", " +
                              (c.beforeInvoke ? "true" : "false") + ")");
    EXPECT_EQ(timers->timerNum, before + 1);
    int endedAt = -1;
    // 200 frames take in the wakes at 60, 120 and 180 and stop short of the one at 240. endedAt
    // keeps the first frame at which the count is back.
    for (int f = 0; f < 200; ++f) {
      Step(1);
      if (endedAt < 0 && timers->timerNum == before) endedAt = Now();
    }
    EXPECT_EQ(journal, c.calls);
    EXPECT_EQ(endedAt, c.endsAt);
    Run("Timers.RemoveTimerEvent(" + std::to_string(id) + ")");
    // A removed looping timer leaves the count only when it wakes. Removed at 200, it wakes at
    // 240, which 61 frames surely reach, so the next case starts with the count restored.
    Step(61);
  }
  EXPECT_EQ(timers->timerNum, 0) << "removed looping timers end at their next wake";
  EXPECT_EQ(LuaTimerManager::objects().size(), 4u) << "every timer made stays listed";
}

// The timer wakes at 60, 120, 180 and 240 throughout. Stopped from 90 to 150 it misses only the
// call at 120; removed at 190 it stays counted until 240. Stopping does not shift the later wakes.
TEST_F(LuaTimerTest, StopSkipsTheCallsDueUntilResumeAndRemoveEndsAtTheNextWake) {
  const int32_t id = Create("Timers.CreateTimerEvent('A', 2, true, false)");
  StepTo(90);
  Run("Timers.StopTimerEvent(" + std::to_string(id) + ")");
  StepTo(150);
  Run("Timers.ResumeTimerEvent(" + std::to_string(id) + ")");
  StepTo(190);
  EXPECT_EQ(journal, (Journal{"A@60", "A@180"})) << "the call due at 4 s is skipped, the waits keep their rhythm";

  Run("Timers.RemoveTimerEvent(" + std::to_string(id) + ")");
  StepTo(239);
  EXPECT_EQ(timers->timerNum, 1) << "still pending until its next wake";
  StepTo(240);
  EXPECT_EQ(timers->timerNum, 0);
  StepTo(400);
  EXPECT_EQ(journal, (Journal{"A@60", "A@180"})) << "a removed timer calls no more";
  // Ending takes the timer off timerNum but not off the list, where its entry stays with delete_
  // set.
  ASSERT_EQ(LuaTimerManager::objects().size(), 1u);
  EXPECT_TRUE(LuaTimerManager::objects()[0]->delete_);
  // Unknown numbers are ignored.
  Run("Timers.StopTimerEvent(99) Timers.ResumeTimerEvent(99) Timers.RemoveTimerEvent(99)");
}

// All three wake at 60 while stopped, so none calls. B and C have used their single wait and end
// there without ever calling; A goes on waiting and, resumed at 90, calls at its next wake, 120.
TEST_F(LuaTimerTest, StopAllStopsEveryTimerLoopingOrNot) {
  Create("Timers.CreateTimerEvent('A', 2, true, false)");
  Create("Timers.CreateTimerEvent('B', 2, false, false)");
  const int32_t c = Create("Timers.CreateTimerEvent('C', 2, false, false)");
  StepTo(30);
  Run("Timers.StopAll()");
  StepTo(90);
  EXPECT_EQ(journal, Journal{});
  EXPECT_EQ(timers->timerNum, 1) << "the one-call timers ended at their wake; the looping one waits on";
  Run("Timers.ResumeTimerEvent(1)");
  StepTo(130);
  EXPECT_EQ(journal, Journal{"A@120"});
  EXPECT_EQ(c, 3);
}

TEST_F(LuaTimerTest, GameTimeStandsStillAtTimeScaleZero) {
  engine::Time::set_timeScale(0.0f);
  Create("Timers.CreateTimerEvent('A', 2, false, false)");
  // The wait is measured in game time, so these 300 frames use up none of it. Once the scale is 1
  // the full 60 frames still remain, hence the call at 300 + 60 = 360.
  Step(300);  // 10 s of real time
  EXPECT_EQ(journal, Journal{});
  engine::Time::set_timeScale(1.0f);
  Step(70);
  EXPECT_EQ(journal, Journal{"A@360"});
}

TEST_F(LuaTimerTest, NumbersAndFailures) {
  // A refused creation returns 0 and uses up no number: the first timer that is accepted below
  // still gets 1.
  EXPECT_EQ(Create("Timers.CreateTimerEvent('Nope', 1, false, true)"), 0);
  EXPECT_EQ(Create("Timers.CreateTimerEventByLuaFunction(nil, 1, false, true)"), 0);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Doesn't have Nope function.", "CreateTimerEventByLuaFunction param is "}));
  EXPECT_EQ(Create("Timers.CreateTimerEventByLuaFunction(A, 1, false, false)"), 1);
  EXPECT_EQ(Create("Timers.CreateTimerEvent('B', 1, false, false)"), 2);
  EXPECT_EQ(Eval("Timers.uuid").ToDouble(), 2);
  EXPECT_EQ(Eval("Timers.Instance.timerNum").ToDouble(), 2);
  EXPECT_EQ(Eval("Timers.objects[2].uuid").ToDouble(), 2) << "Lua reads the timer list";
  EXPECT_EQ(Eval("Timers.LuaTimerInfo.New(A, 3).interval").ToDouble(), 3);

  // A failing function ends its routine; its handle and entry stay.
  Create("Timers.CreateTimerEvent('Fails', 1, true, true)");
  EXPECT_EQ(journal, Journal{"Fails@0"});
  EXPECT_EQ(timers->timerNum, 3);
  // The count and the coroutines part here: timerNum still includes the failed timer, while only
  // the two waiting routines run.
  EXPECT_EQ(timers->RunningCoroutineCount(), 2u);
  // Emptied so that the later comparison of Errors() sees only the entry made after this point.
  world.log().Clear();

  // Destroying the component empties the lists; a new one numbers from 1.
  engine::DestroyImmediate(engine::Ref<engine::GameObject>(timers->gameObject()));
  EXPECT_TRUE(LuaTimerManager::objects().empty());
  EXPECT_TRUE(LuaTimerManager::allTimers().empty());
  // The two waiting timers were due after 30 frames, so 60 would show a call from either if its
  // routine had survived.
  Step(60);
  EXPECT_EQ(journal, Journal{"Fails@0"}) << "the routines ended with their host";

  // Without any component the timer is listed but never runs.
  EXPECT_EQ(Create("Timers.CreateTimerEvent('A', 1, false, true)"), 1);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Create Timer Error "});
  timers = engine::GameObject::Create("Timers2")->AddComponent<LuaTimerManager>();
  // Gets 2, not 1: the timer listed while there was no component took number 1, and adding a
  // component does not restart the numbering.
  EXPECT_EQ(Create("Timers.CreateTimerEvent('A', 1, false, true)"), 2);
  EXPECT_EQ(LuaTimerManager::Instance(), timers);
}

}  // namespace
}  // namespace OmbrelScript::test
