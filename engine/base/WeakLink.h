#pragma once
// WeakLink<T>: a weak link to an object kept with the object's address, for
// links read far more often than set (a component's object, a transform's
// parent). Asking whether the object still lives reads its count; taking a
// share of it (lock) changes two counts atomically. Main thread, like the
// objects it links.
#include <memory>

namespace engine {

template <class T>
struct WeakLink {
  std::weak_ptr<T> weak;
  T* raw = nullptr;

  WeakLink& operator=(const std::shared_ptr<T>& p) {
    weak = p;
    raw = p.get();
    return *this;
  }
  void reset() {
    weak.reset();
    raw = nullptr;
  }
  std::shared_ptr<T> lock() const { return weak.lock(); }
  // The object while its memory lives, else null.
  T* get() const { return weak.expired() ? nullptr : raw; }
};

}  // namespace engine
