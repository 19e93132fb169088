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
// or destroying the host ends every coroutine it runs. The routines (see
// LuaRoutine) hold no more than a handle of their state: once the state is
// closed or freed they end at their next step.
#include <memory>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/base/SharedObject.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Behaviour.h"

namespace engine::lua {

class LuaFunction;
class LuaState;
class LuaTable;
class Registry;

class LuaCoroutineRunner : public SharedObject, public std::enable_shared_from_this<LuaCoroutineRunner> {
 public:
  // Installs the runner into the state (the Lua table "Coroutine") with host
  // as the component that runs the routines; replaces an earlier runner.
  static std::shared_ptr<LuaCoroutineRunner> Install(LuaState& state, const Ref<Behaviour>& host);
  // The Lua-visible class; registered once per state by Install.
  static void RegisterLua(Registry& r);

  explicit LuaCoroutineRunner(Ref<Behaviour> host) : host_(std::move(host)) {}

  // Called from Lua: starts coroutine id running fn with args[1..n].
  void Start(int32_t id, const std::shared_ptr<LuaFunction>& fn, const std::shared_ptr<LuaTable>& args, int32_t n);
  void Stop(int32_t id);
  size_t running() const;
  const Ref<Behaviour>& host() const { return host_; }

 private:
  Ref<Behaviour> host_;
  std::unordered_map<int32_t, Coroutine> routines_;
};

}  // namespace engine::lua
