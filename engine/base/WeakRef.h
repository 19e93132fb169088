#pragma once
// WeakRef<T>: a reference to an engine object that does not keep it alive: it
// reads as a Ref to the object while something else keeps the object, and as
// null once the object's memory is gone or the object is destroyed. For back
// references (a unit's parts pointing at their unit, units pointing at each
// other), which as Refs would keep the whole group alive for ever. Main
// thread, like the object.
#include <cstddef>
#include <memory>

#include "engine/base/Ref.h"

namespace engine {

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  WeakRef(const Ref<U>& r) : p_(std::shared_ptr<T>(r.shared())) {}

  // A Ref to the object while its memory lives, else an empty Ref.
  Ref<T> lock() const { return Ref<T>(p_.lock()); }
  operator Ref<T>() const { return lock(); }
  // The object (destroyed or not) while its memory lives; throws like Ref's once gone.
  Ref<T> operator->() const { return lock(); }
  explicit operator bool() const { return lock().alive(); }
  bool alive() const { return lock().alive(); }
  // As Ref's: the object while alive, else null; the object (destroyed or
  // not) while its memory lives, else null. Valid while another owner keeps it.
  T* get() const { return lock().get(); }
  T* raw() const { return p_.lock().get(); }

  template <class U>
  bool operator==(const Ref<U>& o) const {
    return lock() == o;
  }
  bool operator==(const WeakRef& o) const { return lock() == o.lock(); }
  bool operator==(std::nullptr_t) const { return !alive(); }

  void reset() { p_.reset(); }

 private:
  std::weak_ptr<T> p_;
};

}  // namespace engine
