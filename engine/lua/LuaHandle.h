#pragma once
// LuaHandle: native code's reference to one Lua function or table. A state
// hands out one canonical handle per live Lua value (the same function always
// gives the same handle object), so handles compare by identity. A handle
// keeps its value alive until it is released (Release, or the last shared_ptr
// going away); afterwards, and once its state is closed, it is null.
// Main thread only.
#include <memory>

#include "engine/base/SharedObject.h"

struct lua_State;

namespace engine::lua {

namespace detail {
struct StateCore;
struct HandleAccess;
}  // namespace detail

class LuaHandle : public engine::SharedObject {
 public:
  LuaHandle(const LuaHandle&) = delete;
  LuaHandle& operator=(const LuaHandle&) = delete;
  ~LuaHandle() override;

  // Null once released or once the state is closed.
  bool IsNull() const;
  explicit operator bool() const { return !IsNull(); }
  // Drops the reference; the handle is null afterwards. Safe to repeat, and
  // after the state was closed.
  void Release();

  // The main thread of the owning state; null when the handle is null.
  lua_State* state() const;

 protected:
  LuaHandle(std::shared_ptr<detail::StateCore> core, int ref) : core_(std::move(core)), ref_(ref) {}
  // Pushes the value on the owning state's main stack and returns that state;
  // throws NullReferenceException when the handle is null.
  lua_State* PushSelf(const char* operation) const;
  // Pushes the protected-call error handler, then the value, with room for
  // `slots` more values; *base is the handler's index.
  lua_State* PushForCall(const char* operation, int* base, int slots = 0) const;

 private:
  friend struct detail::HandleAccess;
  std::shared_ptr<detail::StateCore> core_;
  int ref_;  // registry reference; 0 when released
};

}  // namespace engine::lua
