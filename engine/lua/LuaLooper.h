#pragma once
// The per-frame looper: a component that drives Lua's frame events. Each
// frame it calls the global Lua functions "Update" (deltaTime,
// unscaledDeltaTime), "LateUpdate" () and, each fixed step, "FixedUpdate"
// (fixedDeltaTime), each only when Lua defines it. A Lua error is logged with
// its traceback and the frame goes on. The looper links to its state without
// owning it: once the state is closed or freed the events stop.
#include <initializer_list>

#include "engine/lua/LuaState.h"
#include "engine/scene/Behaviour.h"

namespace engine::lua {

class LuaLooper : public Behaviour {
 public:
  // The state whose events fire; null (or Release) stops them.
  void SetState(LuaState* state) { state_ = state ? state->link() : LuaStateLink(); }
  // The state while it is open; else null.
  LuaState* state() const { return state_.get(); }
  // Lets go of the Lua side.
  void Release() { state_ = LuaStateLink(); }

  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  // Calls the global of the event (Update 0, LateUpdate 1, FixedUpdate 2) when Lua defines it.
  void Fire(int event, std::initializer_list<Variant> args);
  LuaStateLink state_;
};

}  // namespace engine::lua
