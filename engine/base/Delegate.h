#pragma once
// Delegate<R(A...)>: a callable with identity. One made from an object and a
// member function equals another made from the same pair; one made from a
// lambda equals only its own copies; one made from a free function equals any
// other made from the same function. The target object is held strongly (a
// shared_ptr; engine objects through their shared ownership), never raw.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/Object.h"

namespace engine {

namespace detail {
template <auto M>
struct MethodKey {
  static constexpr char tag = 0;
};

template <class T>
std::shared_ptr<T> SharedFromRaw(T* obj) {
  if (!obj) return nullptr;
  if constexpr (std::is_base_of_v<Object, T>) {
    return std::static_pointer_cast<T>(static_cast<Object*>(obj)->shared_from_this());
  } else {
    return std::static_pointer_cast<T>(obj->shared_from_this());
  }
}
}  // namespace detail

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
 public:
  using Function = std::function<R(A...)>;

  Delegate() = default;
  Delegate(std::nullptr_t) {}

  // A lambda or other callable: a fresh identity shared by copies.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                              std::is_invocable_r_v<R, F&, A...>>>
  Delegate(F f) : fn_(std::move(f)), target_(std::make_shared<char>(0)) {}

  // obj->*M, holding obj; obj must be an engine object or enable_shared_from_this.
  template <auto M, class T>
  static Delegate bind(T* obj) {
    return bind<M>(detail::SharedFromRaw(obj));
  }
  template <auto M, class T>
  static Delegate bind(std::shared_ptr<T> obj) {
    Delegate d;
    T* raw = obj.get();
    d.fn_ = [raw](A... a) -> R { return std::invoke(M, raw, std::forward<A>(a)...); };
    d.target_ = std::move(obj);
    d.method_ = &detail::MethodKey<M>::tag;
    return d;
  }
  // A free or static function: equal to every delegate of the same function.
  template <auto F>
  static Delegate bind() {
    Delegate d;
    d.fn_ = [](A... a) -> R { return std::invoke(F, std::forward<A>(a)...); };
    d.method_ = &detail::MethodKey<F>::tag;
    return d;
  }
  // An explicit identity: equal to others with the same target and key
  // (a Lua function uses its canonical handle as the target).
  static Delegate WithIdentity(Function fn, std::shared_ptr<const void> target, const void* key = nullptr) {
    Delegate d;
    d.fn_ = std::move(fn);
    d.target_ = std::move(target);
    d.method_ = key;
    return d;
  }

  R operator()(A... a) const {
    if (!fn_) throw NullReferenceException("Delegate is empty");
    return fn_(std::forward<A>(a)...);
  }
  R Invoke(A... a) const { return (*this)(std::forward<A>(a)...); }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  const void* target() const { return target_.get(); }
  const void* method() const { return method_; }

  bool operator==(const Delegate& o) const {
    if (!fn_ || !o.fn_) return !fn_ && !o.fn_;
    return target_.get() == o.target_.get() && method_ == o.method_;
  }
  bool operator==(std::nullptr_t) const { return !fn_; }

 private:
  Function fn_;
  std::shared_ptr<const void> target_;
  const void* method_ = nullptr;
};

}  // namespace engine
