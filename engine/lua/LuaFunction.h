#pragma once
// LuaFunction: a handle to a Lua function (see LuaHandle). Calls are protected:
// a Lua error becomes LuaError with the message and the traceback.
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Variant.h"
#include "engine/base/VariantList.h"
#include "engine/lua/LuaHandle.h"
#include "engine/lua/LuaStack.h"

namespace engine::lua {

class LuaFunction : public LuaHandle {
 public:
  // Calls with the arguments in order and returns every result (numbers as
  // double, strings, bools, table and function handles, native objects, nil as
  // Null), a few of them without allocating (VariantList; it converts to a
  // std::vector<Variant>). Throws LuaError on a Lua error and
  // NullReferenceException when the handle is null.
  VariantList Call(const std::vector<Variant>& args) const;
  VariantList Call(std::initializer_list<Variant> args = {}) const;

  // Typed form: each argument pushed as a bound method's result is, the first
  // result converted to R (nil when Lua returns nothing).
  template <class R = void, class... A>
  R Invoke(A&&... args) const;

 private:
  friend struct detail::HandleAccess;
  using LuaHandle::LuaHandle;

  // Runs the call (the handler at base, the function and nargs arguments
  // above it) leaving nresults results; throws LuaError after restoring the
  // stack to below the handler.
  void FinishCall(lua_State* L, int base, int nargs, int nresults) const;
  // The same with one result read as a number, the stack restored to below
  // the handler in every case; a result that is not a number throws
  // ArgumentError as a bound parameter would.
  double FinishCallNumber(lua_State* L, int base, int nargs) const;
  VariantList CallWith(const Variant* args, size_t count) const;
};

namespace detail {
// Identity key of delegates made from Lua functions.
inline constexpr char kLuaDelegateKey = 0;

struct StackRestore {
  lua_State* L;
  int top;
  ~StackRestore() { SetTop(L, top); }
};
}  // namespace detail

// The hot path of native code calling Lua: the handler and the function are
// pushed by one call, the arguments directly, and a number result is read and
// the stack restored by the call that runs it.
template <class R, class... A>
R LuaFunction::Invoke(A&&... args) const {
  constexpr int nargs = static_cast<int>(sizeof...(A));
  int base = 0;
  lua_State* L = PushForCall("LuaFunction call", &base, nargs);
  try {
    (Stack<std::decay_t<A>>::Push(L, std::forward<A>(args)), ...);
  } catch (...) {
    detail::SetTop(L, base - 1);
    throw;
  }
  if constexpr (std::is_void_v<R>) {
    FinishCall(L, base, nargs, 0);
    detail::SetTop(L, base - 1);
  } else if constexpr (std::is_floating_point_v<R>) {
    return static_cast<R>(FinishCallNumber(L, base, nargs));
  } else {
    FinishCall(L, base, nargs, 1);
    detail::StackRestore restore{L, base - 1};
    auto h = Arg<R>::Get(L, base + 1);
    return static_cast<R>(Arg<R>::Pass(h));
  }
}

inline VariantList LuaFunction::Call(std::initializer_list<Variant> args) const {
  return CallWith(args.begin(), args.size());
}

// A native delegate made from a Lua function: equal only to delegates made
// from the same function (the canonical handle is the identity). nil gives the
// empty delegate.
template <class R, class... A>
struct Stack<engine::Delegate<R(A...)>> {
  using D = engine::Delegate<R(A...)>;
  using Holder = D;
  static int Score(lua_State* L, int i) { return Stack<std::shared_ptr<LuaFunction>>::Score(L, i); }
  static D Get(lua_State* L, int i) {
    auto fn = Stack<std::shared_ptr<LuaFunction>>::Get(L, i);
    return FromFunction(std::move(fn));
  }
  static D& Pass(D& h) { return h; }
  static D FromFunction(std::shared_ptr<LuaFunction> fn) {
    if (!fn) return D();
    const LuaFunction* raw = fn.get();
    return D::WithIdentity([raw](A... a) -> R { return raw->template Invoke<R>(std::forward<A>(a)...); },
                           std::move(fn), &detail::kLuaDelegateKey);
  }
};

// The delegate of a Lua function, for native code holding a handle.
template <class Sig>
engine::Delegate<Sig> MakeDelegate(std::shared_ptr<LuaFunction> fn) {
  return Stack<engine::Delegate<Sig>>::FromFunction(std::move(fn));
}

}  // namespace engine::lua
