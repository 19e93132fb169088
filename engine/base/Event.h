#pragma once
// Event<Sig>: a multicast delegate. Add appends (duplicates allowed); Remove
// takes out the last equal entry; Invoke runs over the list as it was when the
// call began, so handlers may add or remove handlers while it runs.
#include <vector>

#include "engine/base/Delegate.h"

namespace engine {

template <class Sig>
class Event;

template <class R, class... A>
class Event<R(A...)> {
 public:
  using Handler = Delegate<R(A...)>;

  void Add(Handler h) {
    if (h) handlers_.push_back(std::move(h));
  }
  bool Remove(const Handler& h) {
    for (size_t i = handlers_.size(); i-- > 0;) {
      if (handlers_[i] == h) {
        handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }
  Event& operator+=(Handler h) {
    Add(std::move(h));
    return *this;
  }
  Event& operator-=(const Handler& h) {
    Remove(h);
    return *this;
  }

  void Invoke(A... a) const {
    auto snapshot = handlers_;
    for (auto& h : snapshot) h(a...);
  }
  void operator()(A... a) const { Invoke(a...); }

  bool Contains(const Handler& h) const {
    for (auto& x : handlers_)
      if (x == h) return true;
    return false;
  }
  size_t Count() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }
  void Clear() { handlers_.clear(); }
  const std::vector<Handler>& handlers() const { return handlers_; }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
