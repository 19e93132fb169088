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

VariantList LuaFunction::Call(const std::vector<Variant>& args) const {
  return CallWith(args.data(), args.size());
}

namespace {

// The argument kinds other than numbers, flags and nil, through PushVariant;
// a failure restores the stack to below the handler at base.
[[gnu::noinline]] void PushOtherArgument(lua_State* L, const Variant& v, int base) {
  try {
    detail::PushVariant(L, v);
  } catch (...) {
    lua_settop(L, base - 1);
    throw;
  }
}

// The result kinds other than numbers, flags and nil, through ToVariant;
// likewise.
[[gnu::noinline]] void ReadOtherResult(lua_State* L, int index, VariantList& out, int base) {
  try {
    out.push_back(detail::ToVariant(L, index));
  } catch (...) {
    lua_settop(L, base - 1);
    throw;
  }
}

}  // namespace

// The Variant-list call: the handler and the function pushed by one call, the
// arguments and results converted in place for the common kinds (the others,
// and every failure, out of line), and the results kept in the list's own
// room (allocated only beyond VariantList::kInline of them).
VariantList LuaFunction::CallWith(const Variant* args, size_t count) const {
  const int nargs = static_cast<int>(count);
  const detail::StateCore* core = detail::HandleAccess::Core(*this).get();
  const int ref = detail::HandleAccess::Ref(*this);
  lua_State* L;
  int base;
  // The usual call (a live handle, a shallow stack, no nested error left
  // over) pushes in place; anything else takes the general path with its
  // checks and errors.
  if (ref != 0 && core && core->open && count <= static_cast<size_t>(LUA_MINSTACK) &&
      core->pendingMessage.empty() && (base = lua_gettop(core->L) + 1) + 5 + nargs <= LUA_MINSTACK) [[likely]] {
    L = core->L;
    lua_rawgeti(L, LUA_REGISTRYINDEX, core->traceback);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  } else {
    L = PushForCall("LuaFunction call", &base, nargs);
  }
  for (const Variant* v = args; v != args + count; ++v) {
    switch (v->kind()) {
      case Variant::Kind::Double: lua_pushnumber(L, v->ToDouble()); break;
      case Variant::Kind::Bool: lua_pushboolean(L, v->as<bool>()); break;
      case Variant::Kind::Null: lua_pushnil(L); break;
      default: PushOtherArgument(L, *v, base);
    }
  }
  if (lua_pcall(L, nargs, LUA_MULTRET, base) != 0) [[unlikely]] RaiseCallError(L, base);
  VariantList results;
  const int last = lua_gettop(L);
  if (last > base) {
    try {
      results.reserve(static_cast<size_t>(last - base));
    } catch (...) {
      lua_settop(L, base - 1);
      throw;
    }
    for (int i = base + 1; i <= last; ++i) {
      switch (lua_type(L, i)) {
        case LUA_TNUMBER: results.emplace_back(static_cast<double>(lua_tonumber(L, i))); break;
        case LUA_TBOOLEAN: results.emplace_back(lua_toboolean(L, i) != 0); break;
        case LUA_TNIL: results.emplace_back(); break;
        default: ReadOtherResult(L, i, results, base);
      }
    }
  }
  lua_settop(L, base - 1);
  return results;
}

}  // namespace engine::lua
