#pragma once
// Event<Sig>: a multicast delegate. Add appends (duplicates allowed); Remove
// takes out the last equal entry; Invoke runs over the list as it was when the
// call began, so handlers may add or remove handlers while it runs: one added
// is first called by the next invocation, one removed is still called by the
// running one. A handler's exception ends the invocation and reaches the caller.
// Not thread-safe: one thread uses an event at a time.
//
// The list is shared between the event and its running invocations and copied
// only when it changes while shared, so an invocation allocates nothing.
#include <memory>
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
    if (h) Writable().push_back(std::move(h));
  }
  bool Remove(const Handler& h) {
    if (!list_) return false;
    for (size_t i = list_->size(); i-- > 0;) {
      if ((*list_)[i] == h) {
        auto& list = Writable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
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
    if (!list_) return;
    const std::shared_ptr<const List> snapshot = list_;
    for (auto& h : *snapshot) h(a...);
  }
  void operator()(A... a) const { Invoke(a...); }

  bool Contains(const Handler& h) const {
    for (auto& x : handlers())
      if (x == h) return true;
    return false;
  }
  size_t Count() const { return list_ ? list_->size() : 0; }
  bool empty() const { return Count() == 0; }
  void Clear() { list_.reset(); }
  const std::vector<Handler>& handlers() const {
    static const List none;
    return list_ ? *list_ : none;
  }

 private:
  using List = std::vector<Handler>;

  // The list to change: a copy first when an invocation (or a copy of this
  // event) still walks the current one.
  List& Writable() {
    if (!list_)
      list_ = std::make_shared<List>();
    else if (list_.use_count() > 1)
      list_ = std::make_shared<List>(*list_);
    return *list_;
  }

  std::shared_ptr<List> list_;
};

}  // namespace engine
