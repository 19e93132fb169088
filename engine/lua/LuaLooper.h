#pragma once
// The per-frame looper: a component that drives Lua's frame events. Each
// frame it calls the global Lua functions "Update" (deltaTime,
// unscaledDeltaTime), "LateUpdate" () and, each fixed step, "FixedUpdate"
// (fixedDeltaTime), each only when Lua defines it. A Lua error is logged with
// its traceback and the frame goes on.
#include "engine/scene/Behaviour.h"

namespace engine::lua {

class LuaState;

class LuaLooper : public Behaviour {
 public:
  // The state whose events fire; null (or Release) stops them.
  void SetState(LuaState* state) { state_ = state; }
  LuaState* state() const { return state_; }
  // Lets go of the Lua side before the state closes.
  void Release() { state_ = nullptr; }

  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  void Fire(const char* function, const std::vector<Variant>& args);
  LuaState* state_ = nullptr;
};

}  // namespace engine::lua
