#include "engine/lua/LuaLooper.h"

#include "engine/base/Log.h"
#include "engine/lua/LuaError.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaState.h"
#include "engine/runtime/Time.h"

namespace engine::lua {

void LuaLooper::Fire(const char* function, std::initializer_list<Variant> args) {
  LuaState* state = state_.get();
  if (!state) return;
  auto fn = state->GetFunction(function);
  if (!fn) return;
  try {
    fn->Call(args);
  } catch (const LuaError& e) {
    Debug::LogError(e.FullText(), this);
  }
}

void LuaLooper::Update() { Fire("Update", {Variant(Time::deltaTime()), Variant(Time::unscaledDeltaTime())}); }
void LuaLooper::LateUpdate() { Fire("LateUpdate", {}); }
void LuaLooper::FixedUpdate() { Fire("FixedUpdate", {Variant(Time::fixedDeltaTime())}); }

}  // namespace engine::lua
