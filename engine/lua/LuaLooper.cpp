#include "engine/lua/LuaLooper.h"

#include <lua.hpp>

#include "engine/base/Log.h"
#include "engine/lua/LuaError.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/StateCore.h"
#include "engine/runtime/Time.h"

namespace engine::lua {

namespace {

// Whether the global is plainly absent: nil in the globals table, which has
// no metatable that could still answer for it. Asked every frame and fixed
// step before the full look-up, which scripts that define none of the
// events would otherwise pay for each time.
bool PlainlyAbsent(lua_State* L, int event) {
  if (!L || !lua_checkstack(L, 2)) return false;
  const int name = detail::StateCore::From(L)->eventNames[event];
  if (name == LUA_NOREF) return false;
  const int top = lua_gettop(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, name);
  lua_rawget(L, LUA_GLOBALSINDEX);
  const bool absent = lua_isnil(L, -1) && !lua_getmetatable(L, LUA_GLOBALSINDEX);
  lua_settop(L, top);
  return absent;
}

}  // namespace

void LuaLooper::Fire(int event, std::initializer_list<Variant> args) {
  LuaState* state = state_.get();
  if (!state) return;
  if (PlainlyAbsent(state->L(), event)) return;
  auto fn = state->GetFunction(detail::kFrameEvents[event]);
  if (!fn) return;
  try {
    fn->Call(args);
  } catch (const LuaError& e) {
    Debug::LogError(e.FullText(), this);
  }
}

void LuaLooper::Update() { Fire(0, {Variant(Time::deltaTime()), Variant(Time::unscaledDeltaTime())}); }
void LuaLooper::LateUpdate() { Fire(1, {}); }
void LuaLooper::FixedUpdate() { Fire(2, {Variant(Time::fixedDeltaTime())}); }

}  // namespace engine::lua
