/*
 * Stores a component's enabled switch and passes its routines and timed calls to the frame loop,
 * keeping no list of them here. Starting work asks for the loop with Require, while stopping,
 * cancelling and counting use Current and do nothing, or report none, when there is no loop. This
 * object is handed over as the host of each entry, and the later stop, cancel and query calls find
 * the entries by it.
 */
#include "engine/scene/Behaviour.h"

#include "engine/base/Log.h"
#include "engine/base/TypeRegistry.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/runtime/TimedCalls.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

void Behaviour::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!awoken()) return;  // not woken yet, or destroyed: the flag is read when it wakes
  auto* sys = SceneSystem::Current();
  GameObject* go = owner();
  // enabled_ already holds the new value, so a callback run by this refresh that asks
  // isActiveAndEnabled gets the new state.
  if (sys && go) sys->Propagate(*go, SceneSystem::Change::Refresh, this);
}

bool Behaviour::isActiveAndEnabled() const {
  if (IsDestroyed()) return false;
  GameObject* go = owner();
  return enabled_ && go && go->activeInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  GameObject* go = owner();
  // enabled_ is not tested: a disabled behaviour on an active object may still start routines.
  if (IsDestroyed() || !go || !go->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the the game object '" + name() + "' is inactive!", this);
    return Coroutine();
  }
  return FrameLoop::Require().routines().Start(Ref<Object>(this), std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
  if (auto* loop = FrameLoop::Current()) loop->routines().Stop(routine);
}

void Behaviour::StopAllCoroutines() {
  if (auto* loop = FrameLoop::Current()) loop->routines().StopAll(this);
}

size_t Behaviour::RunningCoroutineCount() const {
  auto* loop = FrameLoop::Current();
  return loop ? loop->routines().RunningCount(this) : 0;
}

namespace {
// Logs and returns null for an unregistered class or an unknown message, so a wrong name is
// reported at the request and not when the call comes due.
MessageHandlerPtr FindInvokable(Behaviour& b, std::string_view method) {
  const TypeInfo* t = TypeRegistry::Of(b);
  MessageHandlerPtr h = t ? t->FindMessage(method) : nullptr;
  if (!h)
    Debug::LogError("Trying to Invoke method: " + (t ? t->shortName : std::string("?")) + "." + std::string(method) +
                        " couldn't be called.",
                    &b);
  return h;
}
}  // namespace

// The negative rate marks a single call: Invoke("Fire", 2) becomes InvokeRepeating("Fire", 2, -1).
void Behaviour::Invoke(std::string_view method, float time) { InvokeRepeating(method, time, -1.0f); }

void Behaviour::InvokeRepeating(std::string_view method, float time, float repeatRate) {
  if (IsDestroyed()) return;
  MessageHandlerPtr h = FindInvokable(*this, method);
  if (!h) return;
  MessageHandler handler = *h;
  Behaviour* self = this;
  // The name is copied into the entry because the view may not outlive this call, and
  // CancelInvoke(method) needs it later for matching.
  FrameLoop::Require().timedCalls().Add(Ref<Object>(this), std::string(method), time, repeatRate,
                                        [self, handler] { handler(*self, nullptr); });
}

void Behaviour::CancelInvoke() {
  if (auto* loop = FrameLoop::Current()) loop->timedCalls().Cancel(this);
}
void Behaviour::CancelInvoke(std::string_view method) {
  if (auto* loop = FrameLoop::Current()) loop->timedCalls().Cancel(this, method);
}
bool Behaviour::IsInvoking() const {
  auto* loop = FrameLoop::Current();
  return loop && loop->timedCalls().IsInvoking(this);
}
bool Behaviour::IsInvoking(std::string_view method) const {
  auto* loop = FrameLoop::Current();
  return loop && loop->timedCalls().IsInvoking(this, method);
}

}  // namespace engine
