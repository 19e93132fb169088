/*
 * Runs the Lua frame looper, the Lua coroutine runner and routines made from Lua functions inside
 * a simulated world whose frames last 0.1 s, and compares what the Lua code recorded, or what the
 * world logged, with an expected trace. The tests define Lua functions in a state, hook that state
 * to a component, advance the world by whole frames and then read the result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/lua/LuaCoroutineRunner.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaLooper.h"
#include "engine/lua/LuaRoutine.h"
#include "engine/lua/LuaState.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"

namespace engine::lua {
namespace {

class LuaFrameTest : public ::testing::Test {
 protected:
  std::string Log() { return state.GetValue("log").ToString(); }
  // Declared before state and so destroyed after it: at teardown the world outlasts the Lua state
  // its components are linked to.
  test::World world{0.1};
  LuaState state;
};

TEST_F(LuaFrameTest, LooperFiresTheFrameEventsEveryFrameAndFixedStep) {
  state.DoString(R"(
    log = ""
    function Update(dt, udt) log = log .. "U" end
    function LateUpdate() log = log .. "L" end
    function FixedUpdate(fdt) log = log .. "F" end
  )");
  // Half the 0.1 s frame, so each frame holds two fixed steps and adds FF before its U and L.
  world.loop().set_fixedDeltaTime(0.05f);
  auto looper = GameObject::Create("looper")->AddComponent<LuaLooper>();
  looper->SetState(&state);
  world.RunFrames(2);
  EXPECT_EQ(Log(), "FFULFFUL") << "started before the first fixed step; two of 0.05 s per 0.1 s frame";
  // Replaces the global while the looper runs; the next frame must pick up the new function, since
  // the looper looks its events up by name each time.
  state.DoString("function Update() error('update failed') end");
  world.RunFrames(1);
  EXPECT_TRUE(world.log().Contains("update failed"));
  EXPECT_EQ(Log(), "FFULFFULFFL") << "a failing event is logged; the others still fire";
  looper->Release();
  world.RunFrames(1);
  EXPECT_EQ(Log(), "FFULFFULFFL");
}

// The looper skips an event Lua does not define; each way Lua can come to
// define one (a later global, the globals table's __index, a value that is
// not a function) must be looked up as a full look-up would.
TEST_F(LuaFrameTest, EventsAreFoundHoweverLuaDefinesThem) {
  state.DoString("log = ''");
  auto looper = GameObject::Create("looper")->AddComponent<LuaLooper>();
  looper->SetState(&state);
  // The steps share one state and one log, so logged is the running total: a step whose event does
  // not fire repeats the text before it, as "removed again" keeps "L".
  const struct {
    const char* name;
    const char* lua;
    const char* logged;  // after one more frame
  } steps[] = {
      {"none defined", "", ""},
      {"not a function", "LateUpdate = 5", ""},
      {"a global defined later", "LateUpdate = function() log = log .. 'L' end", "L"},
      {"removed again", "LateUpdate = nil", "L"},
      {"answered by the globals' __index",
       "setmetatable(_G, { __index = function(_, k) if k == 'Update' then return function() log = log .. 'u' end end end })",
       "Lu"},
      {"the metatable gone", "setmetatable(_G, nil)", "Lu"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    state.DoString(step.lua);
    world.RunFrames(1);
    EXPECT_EQ(Log(), step.logged);
  }
}

TEST_F(LuaFrameTest, LuaCoroutinesWaitThroughStepRoutinesOfTheirComponent) {
  auto host = GameObject::Create("host")->AddComponent<Behaviour>();
  auto runner = LuaCoroutineRunner::Install(state, host);
  state.DoString(R"(
    log = ""
    function stamp(s) log = log .. s .. "@" .. frame .. " " end
    frame = 0
    id = Coroutine.Start(function(a, b)
      stamp("start" .. a .. b)
      Coroutine.Step()
      stamp("step")
      Coroutine.Wait(0.25)
      stamp("waited")
      Coroutine.WaitEndOfFrame()
      stamp("eof")
    end, 1, 2)
  )");
  EXPECT_EQ(Log(), "start12@0 ") << "the first step runs inside Coroutine.Start";
  for (int f = 1; f <= 5; ++f) {
    // Set before the frame runs, so stamp records the number of the frame that resumed the
    // coroutine.
    state.SetField("frame", Variant(f));
    world.RunFrames(1);
  }
  // The wait of 0.25 s begins in frame 1; two more frames give only 0.2 s and the third gives 0.3
  // s, hence waited@4. The end-of-frame wait then completes within that same frame.
  EXPECT_EQ(Log(), "start12@0 step@1 waited@4 eof@4 ");
  EXPECT_EQ(runner->running(), 0u);
}

TEST_F(LuaFrameTest, ALuaErrorEndsOnlyItsCoroutineAndDeactivationEndsAll) {
  auto go = GameObject::Create("host");
  auto host = go->AddComponent<Behaviour>();
  auto runner = LuaCoroutineRunner::Install(state, host);
  state.DoString(R"(
    ticks = 0
    Coroutine.Start(function() Coroutine.Step(); error("inner failure") end)
    Coroutine.Start(function() while true do ticks = ticks + 1; Coroutine.Step() end end)
  )");
  world.RunFrames(2);
  EXPECT_TRUE(world.log().Contains("inner failure"));
  // One tick inside Coroutine.Start and one in each of the two frames: 1 + 2 = 3. The error in the
  // other coroutine does not disturb the count.
  EXPECT_EQ(state.GetValue("ticks").ToDouble(), 3.0);
  EXPECT_EQ(runner->running(), 1u);
  // Deactivating the object must stop the endless coroutine: ticks stays at 3 and the runner
  // counts none left.
  go->SetActive(false);
  world.RunFrames(2);
  EXPECT_EQ(state.GetValue("ticks").ToDouble(), 3.0);
  EXPECT_EQ(runner->running(), 0u);
  // An argument that is not a function is refused, and the error leaves DoString as a LuaError.
  EXPECT_THROW(state.DoString("Coroutine.Start(42)"), LuaError);
}

// Every path that ends a Lua call with an error logs the error with its
// traceback: a frame event, a Lua coroutine, a routine made from a Lua
// function, a native action calling Lua.
TEST(LuaErrorLogs, EveryLogPathKeepsTheTraceback) {
  struct Case {
    const char* name;
    // Arranges for the Lua function fail to be called through one path; the call itself comes
    // later, while the world runs its frames.
    std::function<void(LuaState&, const Ref<Behaviour>&)> start;
  };
  const Case cases[] = {
      {"looper", [](LuaState& s, const Ref<Behaviour>& host) {
         s.DoString("function Update() fail() end");
         host->gameObject()->AddComponent<LuaLooper>()->SetState(&s);
       }},
      {"Lua coroutine", [](LuaState& s, const Ref<Behaviour>& host) {
         LuaCoroutineRunner::Install(s, host);
         // Steps once before failing: the first part of a coroutine runs inside Coroutine.Start,
         // so an error there would not pass through a frame.
         s.DoString("Coroutine.Start(function() Coroutine.Step(); fail() end)");
       }},
      {"routine of a Lua function", [](LuaState& s, const Ref<Behaviour>& host) {
         host->StartCoroutine(LuaRoutine(*s.DoString("return function() coroutine.yield(); fail() end")
                                              .at(0)
                                              .as<std::shared_ptr<LuaFunction>>()));
       }},
      {"native action", [](LuaState& s, const Ref<Behaviour>&) {
         auto fn = s.GetFunction("fail");
         // fn is captured by copy, so the handle still exists when the queue runs the action after
         // this setup has returned.
         FrameLoop::Require().mainThread().Post([fn] { fn->Call({}); });
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world and state for each case, so an error logged by one path cannot satisfy the
    // checks of the next.
    test::World world{0.1};
    LuaState state;
    // Lua prints the chunk name "failing" as the source in both the message and the traceback,
    // which the searches below rely on.
    state.DoString("function fail() error('boom') end", "failing");
    auto host = GameObject::Create("host")->AddComponent<Behaviour>();
    c.start(state, host);
    world.RunFrames(2);
    ASSERT_GE(world.log().ErrorCount(), 1u);
    std::string entry;
    for (auto& e : world.log().entries())
      if (e.type == LogType::Error) entry = e.message;
    EXPECT_NE(entry.find("failing\"]:1: boom"), std::string::npos) << entry;
    EXPECT_NE(entry.find("stack traceback:"), std::string::npos) << entry;
    // A traceback line inside the chunk's function shows that the trace was taken before the
    // failing call was unwound.
    EXPECT_NE(entry.find("\n\t[string \"failing\"]:1: in function"), std::string::npos) << entry;
  }
}

// A looper and coroutines that outlive their state: their next callbacks do
// nothing (no Lua call, no error), whether the state was closed or freed.
TEST(LuaLateCallbacks, TheLooperAndTheCoroutinesOfAGoneStateDoNothing) {
  for (bool freed : {false, true}) {
    SCOPED_TRACE(freed ? "freed" : "closed");
    test::World world{0.1};
    auto go = GameObject::Create("host");
    auto host = go->AddComponent<Behaviour>();
    auto looper = go->AddComponent<LuaLooper>();
    // Held by pointer so that the state can be destroyed while the world and its components live
    // on.
    auto state = std::make_unique<LuaState>();
    LuaCoroutineRunner::Install(*state, host);
    state->DoString(R"(
      function Update() end
      function FixedUpdate() end
      Coroutine.Start(function() while true do Coroutine.Step() end end)
      Coroutine.Start(function() Coroutine.Wait(0.25) end)
    )");
    looper->SetState(state.get());
    world.RunFrames(1);
    ASSERT_EQ(host->RunningCoroutineCount(), 2u);
    if (freed) state.reset();
    else state->Close();
    // Four frames make 0.4 s, enough for the coroutine in Coroutine.Wait(0.25) to come due as
    // well; a routine notices the lost state only when it is next stepped.
    world.RunFrames(4);
    EXPECT_EQ(looper->state(), nullptr);
    EXPECT_EQ(host->RunningCoroutineCount(), 0u) << "each routine ended at its next step";
    EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
  }
}

}  // namespace
}  // namespace engine::lua
