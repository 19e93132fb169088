#include "engine/lua/LuaFunction.h"

#include "engine/lua/StateCore.h"

namespace engine::lua {

namespace {

// The failed call's error as LuaError, the stack restored to below the handler.
[[noreturn]] void RaiseCallError(lua_State* L, int base) {
  auto* core = detail::StateCore::From(L);
  std::string message = detail::ErrorText(L, -1);
  std::string traceback = std::move(core->lastTraceback);
  core->lastTraceback.clear();
  lua_settop(L, base - 1);
  throw LuaError(message, std::move(traceback));
}

}  // namespace

void LuaFunction::FinishCall(lua_State* L, int base, int nargs, int nresults) const {
  if (lua_pcall(L, nargs, nresults, base) != 0) RaiseCallError(L, base);
}

double LuaFunction::FinishCallNumber(lua_State* L, int base, int nargs) const {
  FinishCall(L, base, nargs, 1);
  // lua_tonumber gives 0 for what is not a number (or a numeric text).
  double value = lua_tonumber(L, -1);
  if (value == 0 && lua_type(L, -1) != LUA_TNUMBER) {
    try {
      value = detail::CheckNumber(L, -1);
    } catch (...) {
      lua_settop(L, base - 1);
      throw;
    }
  }
  lua_settop(L, base - 1);
  return value;
}

std::vector<Variant> LuaFunction::Call(const std::vector<Variant>& args) const {
  return CallWith(args.data(), args.size());
}


namespace {

// The common argument kinds pushed in place; the rest through PushVariant.
inline void PushArgument(lua_State* L, const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::Double: lua_pushnumber(L, v.as<double>()); return;
    case Variant::Kind::Bool: lua_pushboolean(L, v.as<bool>()); return;
    case Variant::Kind::Null: lua_pushnil(L); return;
    default: detail::PushVariant(L, v);
  }
}

// Numbers, flags and nil made in place in the list; the rest through ToVariant.
inline void ReadResult(lua_State* L, int index, std::vector<Variant>& out) {
  switch (lua_type(L, index)) {
    case LUA_TNUMBER: out.emplace_back(static_cast<double>(lua_tonumber(L, index))); return;
    case LUA_TBOOLEAN: out.emplace_back(lua_toboolean(L, index) != 0); return;
    case LUA_TNIL: out.emplace_back(); return;
    default: out.push_back(detail::ToVariant(L, index));
  }
}

}  // namespace

// The Variant-list call: the handler and the function pushed by one call, the
// arguments and results converted in place for the common kinds, and the
// result list allocated only when there are results.
std::vector<Variant> LuaFunction::CallWith(const Variant* args, size_t count) const {
  const int nargs = static_cast<int>(count);
  const auto& core = detail::HandleAccess::Core(*this);
  const int ref = detail::HandleAccess::Ref(*this);
  lua_State* L = ref != 0 && core && core->open ? core->L : nullptr;
  const int top = L ? lua_gettop(L) : 0;
  int base = 0;
  // The usual call (a live handle, a shallow stack, no nested error left
  // over) pushes in place; anything else takes the general path with its
  // checks and errors.
  if (!L || count > static_cast<size_t>(LUA_MINSTACK) || top + 6 + nargs > LUA_MINSTACK ||
      !core->pendingMessage.empty()) {
    L = PushForCall("LuaFunction call", &base, nargs);
  } else {
    lua_rawgeti(L, LUA_REGISTRYINDEX, core->traceback);
    base = top + 1;
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  }
  std::vector<Variant> results;
  try {
    for (size_t i = 0; i < count; ++i) PushArgument(L, args[i]);
  } catch (...) {
    lua_settop(L, base - 1);
    throw;
  }
  if (lua_pcall(L, nargs, LUA_MULTRET, base) != 0) RaiseCallError(L, base);
  const int last = lua_gettop(L);
  try {
    if (last > base) {
      results.reserve(static_cast<size_t>(last - base));
      for (int i = base + 1; i <= last; ++i) ReadResult(L, i, results);
    }
  } catch (...) {
    lua_settop(L, base - 1);
    throw;
  }
  lua_settop(L, base - 1);
  return results;
}

}  // namespace engine::lua
