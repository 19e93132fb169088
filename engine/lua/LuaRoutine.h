#pragma once
// Lua coroutines as engine step routines, for whoever starts Lua code on a
// component (the Lua coroutine runner, the client's routine arguments).
//
// LuaRoutine(fn, args) runs the Lua function fn as a Lua coroutine, one resume
// per step: the first step calls fn with args; what the coroutine yields says
// what the routine waits for next: nothing or "frame" (the next frame),
// "seconds", s (scaled time), "realtime", s, "endofframe", "fixed" (after the
// next fixed step). The routine ends when the coroutine returns. A Lua error
// in it ends the routine with a LuaError carrying the coroutine's traceback
// (the scheduler logs it). Once the state is closed the routine ends at its
// next step without calling into Lua. Main thread only.
#include <vector>

#include "engine/base/Variant.h"
#include "engine/lua/LuaFunction.h"
#include "engine/runtime/Routine.h"

namespace engine::lua {

// Throws NullReferenceException when fn is null.
Routine LuaRoutine(const LuaFunction& fn, std::vector<Variant> args = {});

// A routine parameter of a bound function: a Lua function becomes its
// LuaRoutine, nil the empty routine.
template <>
struct Stack<Routine> {
  using Holder = Routine;
  static int Score(lua_State* L, int i) { return Stack<std::shared_ptr<LuaFunction>>::Score(L, i); }
  static Routine Get(lua_State* L, int i) {
    auto fn = Stack<std::shared_ptr<LuaFunction>>::Get(L, i);
    return fn ? LuaRoutine(*fn) : Routine();
  }
  static Routine& Pass(Routine& h) { return h; }
};

}  // namespace engine::lua
