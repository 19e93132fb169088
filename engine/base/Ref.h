#pragma once
// Ref<T>: a reference to an engine object with the runtime's semantics: it keeps
// the object's memory alive and reads as null once the object is destroyed
// (`!ref`, `ref == nullptr`). Two Refs are equal when they name the same object,
// destroyed or not, so that equality and hashing agree in containers. Any thread
// may hold one; the object itself is the main thread's.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/base/Exceptions.h"
#include "engine/base/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}
  // From a raw pointer to an object that is already owned by the engine.
  explicit Ref(T* raw) {
    if (raw) p_ = std::static_pointer_cast<T>(static_cast<Object*>(raw)->shared_from_this());
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : p_(o.shared()) {}

  // Alive: set and not destroyed.
  bool alive() const { return p_ && !p_->IsDestroyed(); }
  explicit operator bool() const { return alive(); }

  // The object, destroyed or not; throws on an empty reference.
  T* operator->() const {
    if (!p_) throw NullReferenceException("Object reference not set to an instance of an object.");
    return p_.get();
  }
  T& operator*() const { return *operator->(); }

  // The object while alive, otherwise null.
  T* get() const { return alive() ? p_.get() : nullptr; }
  // The object even when destroyed (memory stays valid while referenced).
  T* raw() const { return p_.get(); }
  const std::shared_ptr<T>& shared() const { return p_; }

  void reset() { p_.reset(); }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(std::dynamic_pointer_cast<U>(p_));
  }

  // Identity: both name the same object (or both are empty). A destroyed object
  // is not equal to an empty Ref; compare with nullptr to test for absence.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const Object*>(p_.get()) == static_cast<const Object*>(o.raw());
  }
  // The runtime's null test: destroyed counts as absent.
  bool operator==(std::nullptr_t) const { return !alive(); }

 private:
  std::shared_ptr<T> p_;
};

// A Ref to an engine object, from a raw pointer (nullptr gives an empty Ref).
template <class T>
Ref<T> RefOf(T* raw) {
  return Ref<T>(raw);
}

// Creates a free-standing engine object (assets and other non-scene objects).
template <class T, class... Args>
Ref<T> New(Args&&... args) {
  return Ref<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const noexcept {
    return std::hash<const engine::Object*>()(static_cast<const engine::Object*>(r.raw()));
  }
};
