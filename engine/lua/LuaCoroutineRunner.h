#pragma once
// Runs Lua coroutines as engine step routines hosted by a component, so that
// Lua code can wait for frames, seconds and the end of the frame:
//
//   local id = Coroutine.Start(function(a, b)
//     Coroutine.Step()            -- the next frame
//     Coroutine.Wait(0.5)         -- 0.5 s of scaled game time
//     Coroutine.WaitRealtime(1)   -- 1 s of real time
//     Coroutine.WaitEndOfFrame()  -- the end of this frame
//     Coroutine.WaitFixed()       -- after the next fixed step
//   end, 1, 2)
//   Coroutine.Stop(id)
//
// The coroutine's first step runs inside Coroutine.Start. A Lua error inside
// it is logged with its traceback and ends that coroutine only; deactivating
// or destroying the host ends every coroutine it runs.
#include <memory>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/base/SharedObject.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Behaviour.h"

namespace engine::lua {

class LuaState;
class Registry;

class LuaCoroutineRunner : public SharedObject, public std::enable_shared_from_this<LuaCoroutineRunner> {
 public:
  // Installs the runner into the state (the Lua table "Coroutine") with host
  // as the component that runs the routines; replaces an earlier runner.
  static std::shared_ptr<LuaCoroutineRunner> Install(LuaState& state, const Ref<Behaviour>& host);
  // The Lua-visible class; registered once per state by Install.
  static void RegisterLua(Registry& r);

  LuaCoroutineRunner(LuaState& state, Ref<Behaviour> host) : state_(&state), host_(std::move(host)) {}

  // Called from Lua: starts the engine routine of coroutine id.
  void Start(int32_t id);
  void Stop(int32_t id);
  size_t running() const;
  const Ref<Behaviour>& host() const { return host_; }

 private:
  Routine Run(int32_t id);
  LuaState* state_;
  Ref<Behaviour> host_;
  std::unordered_map<int32_t, Coroutine> routines_;
};

}  // namespace engine::lua
