#include "engine/lua/LuaCoroutineRunner.h"

#include "engine/lua/LuaError.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/Registry.h"

namespace engine::lua {

namespace {
// The Lua half: the coroutines by id, the wait helpers, and the resume step
// the native routine calls once per step.
const char* kRunnerLua = R"(
local runs = {}
local nextId = 0
Coroutine = Coroutine or {}
function Coroutine.Start(fn, ...)
  if type(fn) ~= "function" then error("Coroutine.Start: a function is needed, got " .. type(fn), 2) end
  nextId = nextId + 1
  local id = nextId
  runs[id] = { co = coroutine.create(fn), args = { ... }, n = select("#", ...) }
  __CoroutineRunner:Start(id)
  return id
end
function Coroutine.Stop(id)
  if runs[id] then
    runs[id] = nil
    __CoroutineRunner:Stop(id)
  end
end
function Coroutine.Step() coroutine.yield("frame") end
function Coroutine.Wait(seconds) coroutine.yield("seconds", seconds) end
function Coroutine.WaitRealtime(seconds) coroutine.yield("realtime", seconds) end
function Coroutine.WaitEndOfFrame() coroutine.yield("endofframe") end
function Coroutine.WaitFixed() coroutine.yield("fixed") end
function __CoroutineRunner_Resume(id)
  local r = runs[id]
  if not r then return false end
  local ok, kind, value
  if r.args then
    local args, n = r.args, r.n
    r.args = nil
    ok, kind, value = coroutine.resume(r.co, unpack(args, 1, n))
  else
    ok, kind, value = coroutine.resume(r.co)
  end
  if not ok then
    runs[id] = nil
    error(debug.traceback(r.co, tostring(kind)), 0)
  end
  if coroutine.status(r.co) == "dead" then
    runs[id] = nil
    return false
  end
  return true, kind or "frame", value
end
)";
}  // namespace

void LuaCoroutineRunner::RegisterLua(Registry& r) {
  r.Class<LuaCoroutineRunner>("engine.LuaCoroutineRunner")
      .Method("Start", &LuaCoroutineRunner::Start)
      .Method("Stop", &LuaCoroutineRunner::Stop);
}

std::shared_ptr<LuaCoroutineRunner> LuaCoroutineRunner::Install(LuaState& state, const Ref<Behaviour>& host) {
  if (!state.registry().Find(typeid(LuaCoroutineRunner))) state.Register(&LuaCoroutineRunner::RegisterLua);
  auto runner = std::make_shared<LuaCoroutineRunner>(state, host);
  state.SetField("__CoroutineRunner", Variant(runner));
  state.DoString(kRunnerLua, "LuaCoroutineRunner");
  return runner;
}

void LuaCoroutineRunner::Start(int32_t id) {
  if (!host_) throw InvalidOperationException("Coroutine.Start: the component running Lua coroutines is gone");
  Coroutine c = host_->StartCoroutine(Run(id));
  if (c.running()) routines_[id] = c;  // a coroutine may end in its first step
}

void LuaCoroutineRunner::Stop(int32_t id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  Coroutine c = it->second;
  routines_.erase(it);
  if (host_) host_->StopCoroutine(c);
}

size_t LuaCoroutineRunner::running() const {
  size_t n = 0;
  for (auto& [id, c] : routines_) n += c.running();
  return n;
}

Routine LuaCoroutineRunner::Run(int32_t id) {
  // Keeps the runner alive while its routine runs.
  auto self = shared_from_this();
  for (;;) {
    if (!state_->IsOpen()) break;
    auto results = state_->Call("__CoroutineRunner_Resume", {Variant(id)});
    if (results.empty() || !results[0].is<bool>() || !results[0].as<bool>()) break;
    const std::string kind = results.size() > 1 && results[1].kind() == Variant::Kind::String ? results[1].str() : "frame";
    const float value = results.size() > 2 && results[2].isNumber() ? static_cast<float>(results[2].ToDouble()) : 0.0f;
    if (kind == "seconds") co_yield WaitForSeconds(value);
    else if (kind == "realtime") co_yield WaitForSecondsRealtime(value);
    else if (kind == "endofframe") co_yield WaitForEndOfFrame{};
    else if (kind == "fixed") co_yield WaitForFixedUpdate{};
    else co_yield WaitForNextFrame{};
  }
  routines_.erase(id);
}

}  // namespace engine::lua
