/*
 * Creates Lua timers and drives them with coroutines on the manager component. Creation puts a
 * record in the shared list, starts one of two routines and stores the coroutine handle in both
 * the record and the running list. Stop, resume and remove only set flags on the record; the
 * routine reads them when it wakes. A routine that finishes takes its handle off the running list,
 * while its record stays until the component is destroyed.
 */
#include "lua_host/LuaTimerManager.h"

#include <algorithm>

#include "core/context/ClientContext.h"
#include "engine/base/Log.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaState.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/Objects.h"
#include "lua_host/LuaBindingManager.h"

namespace OmbrelScript {

namespace {

// Stopping and removing both suppress the call, but only removal also ends the routine.
bool Calls(const LuaTimerManager::LuaTimerInfo& info) { return !info.stop && !info.delete_; }

}  // namespace

engine::Ref<LuaTimerManager> LuaTimerManager::Instance() {
  if (!instance_()) instance_() = engine::FindObjectOfType<LuaTimerManager>();
  return instance_();
}

int32_t LuaTimerManager::CreateTimerEvent(const std::string& func, float second, bool loop, bool beforeInvoke) {
  std::shared_ptr<engine::lua::LuaFunction> fn;
  if (const auto& lbm = LuaBindingManager::Instance(); lbm && lbm->m_l) fn = lbm->m_l->GetFunction(func);
  if (!fn) {
    engine::Debug::LogError("Doesn't have " + func + " function.");
    return 0;
  }
  return CreateTimerEventByLuaFunction(std::move(fn), second, loop, beforeInvoke);
}

int32_t LuaTimerManager::CreateTimerEventByLuaFunction(std::shared_ptr<engine::lua::LuaFunction> luaFunc,
                                                       float second, bool loop, bool beforeInvoke) {
  if (!luaFunc) {
    engine::Debug::LogError("CreateTimerEventByLuaFunction param is ");
    return 0;
  }
  // Counting up before use gives the first timer 1 and leaves 0 as the failure result.
  ++uuid();
  auto info = std::make_shared<LuaTimerInfo>(std::move(luaFunc), second);
  info->uuid = uuid();
  info->loop = loop;
  // The record is added before the component is looked up, so a timer without one still has a
  // number that can be found.
  objects().push_back(info);
  auto host = Instance();
  if (!host) {
    engine::Debug::LogError("Create Timer Error ");
    return info->uuid;
  }
  // The routine runs up to its first wait inside StartCoroutine, so a call-first function runs
  // before the handle is stored, and timers it creates enter the running list ahead of this one.
  // Both routines wait before they can reach Ended, which needs the stored handle.
  engine::Coroutine co = host->StartCoroutine(beforeInvoke ? StartTimerBefore(info) : StartTimerEnd(info));
  allTimers().push_back(co);
  info->coroutine = co;
  host->timerNum = static_cast<int32_t>(allTimers().size());
  return info->uuid;
}

// With an interval of 2 a looping timer calls at 0, 2 and 4 seconds. The record is taken by value
// so that the suspended routine shares ownership of it.
engine::Routine LuaTimerManager::StartTimerBefore(Info info) {
  if (Calls(*info)) info->luaFunc->Call({});
  for (;;) {
    co_yield engine::WaitForSeconds(info->interval);
    // Checked before the call, so a one-shot timer waits once and ends without a second call.
    if (!info->loop || info->delete_) {
      Ended(*info);
      co_return;
    }
    if (Calls(*info)) info->luaFunc->Call({});
  }
}

// With an interval of 2 a looping timer calls at 2, 4 and 6 seconds. A one-shot timer that is
// stopped at its wake ends without calling.
engine::Routine LuaTimerManager::StartTimerEnd(Info info) {
  for (;;) {
    co_yield engine::WaitForSeconds(info->interval);
    if (Calls(*info)) info->luaFunc->Call({});
    // Checked after the call, so a function that removes its own timer ends the routine at this
    // same wake.
    if (!info->loop || info->delete_) {
      Ended(*info);
      co_return;
    }
  }
}

void LuaTimerManager::Ended(const LuaTimerInfo& info) {
  auto it = std::find(allTimers().begin(), allTimers().end(), info.coroutine);
  // The handle may be gone already, since OnDestroy empties the list.
  if (it != allTimers().end()) allTimers().erase(it);
  if (auto host = Instance()) host->timerNum = static_cast<int32_t>(allTimers().size());
}

// Finished and removed timers are still found, because their records stay; setting flags on them
// has no effect on a finished routine.
LuaTimerManager::Info LuaTimerManager::Find(int32_t id) {
  for (const Info& info : objects())
    if (info->uuid == id) return info;
  return nullptr;
}

void LuaTimerManager::StopTimerEvent(int32_t id) {
  if (Info info = Find(id)) info->stop = true;
}

void LuaTimerManager::ResumeTimerEvent(int32_t id) {
  if (Info info = Find(id)) info->stop = false;
}

void LuaTimerManager::RemoveTimerEvent(int32_t id) {
  if (Info info = Find(id)) info->delete_ = true;
}

// Timers created afterwards start unstopped.
void LuaTimerManager::StopAll() {
  for (const Info& info : objects()) info->stop = true;
}

void LuaTimerManager::Awake() { instance_() = engine::Ref<LuaTimerManager>(this); }

void LuaTimerManager::OnDestroy() {
  allTimers().clear();
  objects().clear();
  uuid() = 0;
  // Clears the record only if it points here, so another component that has registered itself
  // stays in place.
  if (instance_().raw() == this) instance_() = {};
}

namespace {
// LuaTimerManager's class-wide fields, one set per client.
struct LuaTimerStatics : OmbrelClient::ClientContext::Part {
  std::vector<LuaTimerManager::Info> objects;
  int32_t uuid = 0;
  std::vector<engine::Coroutine> allTimers;
  engine::Ref<LuaTimerManager> instance_;
};
// The static accessors below read through this, so they follow the client context rather than a
// process-wide variable.
LuaTimerStatics& LuaTimerStaticsOf() { return OmbrelClient::ClientContext::Of<LuaTimerStatics>(); }
}  // namespace

std::vector<LuaTimerManager::Info>& LuaTimerManager::objects() { return LuaTimerStaticsOf().objects; }
int32_t& LuaTimerManager::uuid() { return LuaTimerStaticsOf().uuid; }
std::vector<engine::Coroutine>& LuaTimerManager::allTimers() { return LuaTimerStaticsOf().allTimers; }
engine::Ref<LuaTimerManager>& LuaTimerManager::instance_() { return LuaTimerStaticsOf().instance_; }

}  // namespace OmbrelScript
