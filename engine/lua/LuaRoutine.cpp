/*
 * Turns a Lua function into an engine routine. LuaRoutine has the state's stepper function wrap
 * the function and its arguments in a step function, and RunSteps calls that once per engine step,
 * translating each result into the wait to yield.
 */
#include "engine/lua/LuaRoutine.h"

#include "engine/lua/LuaError.h"
#include "engine/lua/StateCore.h"
#include "engine/runtime/WaitInstruction.h"

namespace engine::lua {

namespace {

// Steps the coroutine of the stepper's step function until it ends.
Routine RunSteps(std::shared_ptr<LuaFunction> step) {
  // A step returns true, a wait kind and a number to go on; false, a message and a traceback on an
  // error; false alone, or no boolean, at the end.
  for (;;) {
    if (step->IsNull()) co_return;  // the state was closed
    auto results = step->Call({});
    if (results.empty() || !results[0].is<bool>()) co_return;
    auto text = [&](size_t i) {
      return results.size() > i && results[i].kind() == Variant::Kind::String ? results[i].str() : std::string();
    };
    if (!results[0].as<bool>()) {
      if (results.size() > 1) throw LuaError(text(1), text(2));
      co_return;
    }
    const std::string kind = results.size() > 1 && results[1].kind() == Variant::Kind::String ? results[1].str()
                                                                                               : "frame";
    const float value = results.size() > 2 && results[2].isNumber() ? static_cast<float>(results[2].ToDouble()) : 0.0f;
    if (kind == "seconds") co_yield WaitForSeconds(value);
    else if (kind == "realtime") co_yield WaitForSecondsRealtime(value);
    else if (kind == "endofframe") co_yield WaitForEndOfFrame{};
    else if (kind == "fixed") co_yield WaitForFixedUpdate{};
    else co_yield WaitForNextFrame{};
  }
}

}  // namespace

// Not itself a coroutine, so a null function throws here at the call and not at the first step.
Routine LuaRoutine(const LuaFunction& fn, std::vector<Variant> args) {
  lua_State* L = fn.state();
  if (!L) throw engine::NullReferenceException("LuaRoutine: the Lua function is null (released, or its state was closed)");
  detail::StackRestore restore{L, lua_gettop(L)};
  if (!lua_checkstack(L, static_cast<int>(args.size()) + LUA_MINSTACK))
    throw engine::InvalidOperationException("Lua stack overflow");
  lua_rawgeti(L, LUA_REGISTRYINDEX, detail::StateCore::From(L)->stepper);
  detail::PushHandle(L, &fn);
  for (auto& a : args) detail::PushVariant(L, a);
  // One argument more than args, as fn goes first: two args make three.
  detail::ProtectedCall(L, static_cast<int>(args.size()) + 1, 1);
  return RunSteps(detail::ToFunction(L, -1));
}

}  // namespace engine::lua
