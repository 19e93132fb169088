#include <gtest/gtest.h>

#include "engine/lua/LuaCoroutineRunner.h"
#include "engine/lua/LuaLooper.h"
#include "engine/lua/LuaState.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"

namespace engine::lua {
namespace {

class LuaFrameTest : public ::testing::Test {
 protected:
  std::string Log() { return state.GetValue("log").ToString(); }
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
  world.loop().set_fixedDeltaTime(0.05f);
  auto looper = GameObject::Create("looper")->AddComponent<LuaLooper>();
  looper->SetState(&state);
  world.RunFrames(2);
  EXPECT_EQ(Log(), "ULFFUL") << "no fixed step before the looper started; then two of 0.05 s per 0.1 s frame";
  state.DoString("function Update() error('update failed') end");
  world.RunFrames(1);
  EXPECT_TRUE(world.log().Contains("update failed"));
  EXPECT_EQ(Log(), "ULFFULFFL") << "a failing event is logged; the others still fire";
  looper->Release();
  world.RunFrames(1);
  EXPECT_EQ(Log(), "ULFFULFFL");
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
    state.SetField("frame", Variant(f));
    world.RunFrames(1);
  }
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
  EXPECT_EQ(state.GetValue("ticks").ToDouble(), 3.0);
  EXPECT_EQ(runner->running(), 1u);
  go->SetActive(false);
  world.RunFrames(2);
  EXPECT_EQ(state.GetValue("ticks").ToDouble(), 3.0);
  EXPECT_EQ(runner->running(), 0u);
  EXPECT_THROW(state.DoString("Coroutine.Start(42)"), LuaError);
}

}  // namespace
}  // namespace engine::lua
