/*
 * Lets Lua code start and stop coroutines that a host component steps. The Lua chunk hands out ids
 * and passes each function with its packed arguments to the native runner, which wraps them in a
 * LuaRoutine and keeps the resulting Coroutine under that id. The wait helpers yield a kind and,
 * for timed waits, a duration.
 */
#include "engine/lua/LuaCoroutineRunner.h"

#include "engine/lua/LuaError.h"
#include "engine/lua/LuaRoutine.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaTable.h"
#include "engine/lua/Registry.h"

namespace engine::lua {

namespace {
// The Lua half: ids and the wait helpers (what they yield is what LuaRoutine
// waits for).
const char* kRunnerLua = R"(
local runner, select, type, error, yield = __CoroutineRunner, select, type, error, coroutine.yield
local nextId = 0
Coroutine = Coroutine or {}
function Coroutine.Start(fn, ...)
  if type(fn) ~= "function" then error("Coroutine.Start: a function is needed, got " .. type(fn), 2) end
  nextId = nextId + 1
  runner:Start(nextId, fn, { ... }, select("#", ...))
  return nextId
end
function Coroutine.Stop(id) runner:Stop(id) end
function Coroutine.Step() yield("frame") end
function Coroutine.Wait(seconds) yield("seconds", seconds) end
function Coroutine.WaitRealtime(seconds) yield("realtime", seconds) end
function Coroutine.WaitEndOfFrame() yield("endofframe") end
function Coroutine.WaitFixed() yield("fixed") end
)";
}  // namespace

void LuaCoroutineRunner::RegisterLua(Registry& r) {
  r.Class<LuaCoroutineRunner>("engine.LuaCoroutineRunner")
      .Method("Start", &LuaCoroutineRunner::Start)
      .Method("Stop", &LuaCoroutineRunner::Stop);
}

std::shared_ptr<LuaCoroutineRunner> LuaCoroutineRunner::Install(LuaState& state, const Ref<Behaviour>& host) {
  // The class may already be known from an earlier Install on this state, so it is registered on
  // the first one only.
  if (!state.registry().Find(typeid(LuaCoroutineRunner))) state.Register(&LuaCoroutineRunner::RegisterLua);
  auto runner = std::make_shared<LuaCoroutineRunner>(host);
  // This must come before the chunk runs, because the chunk copies the field into a local once, at
  // load.
  state.SetField("__CoroutineRunner", Variant(runner));
  state.DoString(kRunnerLua, "LuaCoroutineRunner");
  return runner;
}

void LuaCoroutineRunner::Start(int32_t id, const std::shared_ptr<LuaFunction>& fn,
                               const std::shared_ptr<LuaTable>& args, int32_t n) {
  if (!host_) throw InvalidOperationException("Coroutine.Start: the component running Lua coroutines is gone");
  if (!fn) throw ArgumentException("Coroutine.Start: a function is needed");
  std::vector<Variant> list;
  // n comes from select("#", ...), so nil arguments keep their places: Start(fn, 1, nil, 3) gives
  // n = 3 and the list 1, Null, 3.
  for (int32_t i = 1; args && i <= n; ++i) list.push_back(args->Get(i));
  // Routines that ended by themselves stay in the map until this sweep, which keeps it from
  // growing with each start.
  std::erase_if(routines_, [](const auto& entry) { return !entry.second.running(); });
  Coroutine c = host_->StartCoroutine(LuaRoutine(*fn, std::move(list)));
  if (c.running()) routines_[id] = c;  // a coroutine may end in its first step
}

void LuaCoroutineRunner::Stop(int32_t id) {
  auto it = routines_.find(id);
  // An id that is unknown, already stopped or swept after finishing is ignored.
  if (it == routines_.end()) return;
  // Copied out first, since erase destroys the map's own entry.
  Coroutine c = it->second;
  routines_.erase(it);
  if (host_ && c.running()) host_->StopCoroutine(c);
}

size_t LuaCoroutineRunner::running() const {
  size_t n = 0;
  // Entries that have finished but are not yet swept add 0.
  for (auto& [id, c] : routines_) n += c.running();
  return n;
}

}  // namespace engine::lua
