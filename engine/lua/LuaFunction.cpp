#include "engine/lua/LuaFunction.h"

#include "engine/lua/StateCore.h"

namespace engine::lua {

void LuaFunction::FinishCall(lua_State* L, int base, int nargs, int nresults) const {
  int status = lua_pcall(L, nargs, nresults, base);
  if (status != 0) {
    auto* core = detail::StateCore::From(L);
    std::string message = detail::ErrorText(L, -1);
    std::string traceback = std::move(core->lastTraceback);
    core->lastTraceback.clear();
    lua_settop(L, base - 1);
    throw LuaError(message, std::move(traceback));
  }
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

std::vector<Variant> LuaFunction::Call(std::initializer_list<Variant> args) const {
  return CallWith(args.begin(), args.size());
}

std::vector<Variant> LuaFunction::CallWith(const Variant* args, size_t count) const {
  int base = 0;
  lua_State* L = PushForCall("LuaFunction call", &base, static_cast<int>(count));
  detail::StackRestore restore{L, base - 1};
  for (size_t i = 0; i < count; ++i) detail::PushVariant(L, args[i]);
  FinishCall(L, base, static_cast<int>(count), LUA_MULTRET);
  int top = lua_gettop(L);
  std::vector<Variant> results;
  results.reserve(static_cast<size_t>(top - base));
  for (int i = base + 1; i <= top; ++i) results.push_back(detail::ToVariant(L, i));
  return results;
}

}  // namespace engine::lua
