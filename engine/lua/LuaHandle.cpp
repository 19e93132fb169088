#include "engine/lua/LuaHandle.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/lua/StateCore.h"

namespace engine::lua {

namespace detail {

void HandleAccess::Drop(LuaHandle& h) {
  int ref = h.ref_;
  if (ref == 0) return;
  h.ref_ = 0;
  StateCore* core = h.core_.get();
  if (!core || !core->open) return;
  lua_State* L = core->L;
  lua_checkstack(L, 3);
  lua_rawgeti(L, LUA_REGISTRYINDEX, core->handleIds);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  lua_pushnil(L);
  lua_rawset(L, -3);
  lua_pop(L, 1);
  luaL_unref(L, LUA_REGISTRYINDEX, ref);
  core->handles.erase(ref);
}

}  // namespace detail

LuaHandle::~LuaHandle() { detail::HandleAccess::Drop(*this); }

bool LuaHandle::IsNull() const { return ref_ == 0 || !core_ || !core_->open; }

void LuaHandle::Release() { detail::HandleAccess::Drop(*this); }

lua_State* LuaHandle::state() const { return IsNull() ? nullptr : core_->L; }

lua_State* LuaHandle::PushSelf(const char* operation) const {
  if (IsNull())
    throw engine::NullReferenceException(std::string(operation) +
                                         ": the Lua reference is null (released, or its state was closed)");
  lua_State* L = core_->L;
  if (!lua_checkstack(L, LUA_MINSTACK)) throw engine::InvalidOperationException("Lua stack overflow");
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  return L;
}

lua_State* LuaHandle::PushForCall(const char* operation, int* base, int slots) const {
  if (IsNull())
    throw engine::NullReferenceException(std::string(operation) +
                                         ": the Lua reference is null (released, or its state was closed)");
  lua_State* L = core_->L;
  // Room for the handler, the function, the arguments and the scratch slots
  // of pushing one of them. Lua gives every C frame, and the base of the main
  // thread, LUA_MINSTACK slots above its base, so a shallow stack (the usual
  // case: a call from native code, or from a bound function) needs no check.
  constexpr int kPushScratch = 4;
  const int top = lua_gettop(L);
  if (top + 2 + slots + kPushScratch > LUA_MINSTACK && !lua_checkstack(L, LUA_MINSTACK + slots))
    throw engine::InvalidOperationException("Lua stack overflow");
  core_->ForgetNestedError();
  lua_rawgeti(L, LUA_REGISTRYINDEX, core_->traceback);
  *base = top + 1;
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  return L;
}

}  // namespace engine::lua
