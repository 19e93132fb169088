#pragma once
// Behaviour: a component with an enabled switch, per-frame callbacks, step
// routines and timed calls by name.
#include <string>
#include <string_view>

#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace engine {

class Behaviour : public Component {
 public:
  bool isBehaviour() const override { return true; }

  bool enabled() const { return enabled_; }
  // Disabling stops Update and runs OnDisable; it does not stop routines.
  void set_enabled(bool value);
  bool isActiveAndEnabled() const;

  // Runs the routine's first step inside the call. Fails with an error entry
  // (and an empty handle) when the object is inactive. The routine belongs to
  // this host: deactivating or destroying the host ends it. A member routine
  // of another object (`StartCoroutine(other->Work())`) keeps that object's
  // memory alive until it ends and is not ended by that object's destruction;
  // its engine members then throw MissingReferenceException.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();
  size_t RunningCoroutineCount() const;

  // Timed calls of the messages this class answers (registered with the type registry).
  void Invoke(std::string_view method, float time);
  void InvokeRepeating(std::string_view method, float time, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;
};

}  // namespace engine
