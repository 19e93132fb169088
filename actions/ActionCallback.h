#pragma once
// The multicast handler lists through which actions raise their notices:
// Invoke calls every handler in the order added; Remove drops the last equal
// handler. Main thread only.
//
// WeakHandler<&T::M, Handler>(obj) makes a handler that calls obj->M while
// obj lives and does nothing after: a parent action hooked into the notices
// of the sub-actions it holds must not keep itself alive through them (that
// cycle leaks a tree nobody destroys). Handlers made for the same object and
// member compare equal, so Remove finds them.
#include <functional>
#include <memory>
#include <utility>

#include "engine/base/Event.h"

namespace OmbrelClient::Character {

template <class... T>
using ActionCallback = engine::Event<void(T...)>;

template <auto M, class Handler, class T>
Handler WeakHandler(const std::shared_ptr<T>& obj) {
  static const char key = 0;
  std::weak_ptr<T> weak = obj;
  // The identity points at the object without owning it.
  std::shared_ptr<const void> identity(std::shared_ptr<const void>(), obj.get());
  return Handler::WithIdentity(
      [weak](auto&&... args) {
        if (auto o = weak.lock()) std::invoke(M, o.get(), std::forward<decltype(args)>(args)...);
      },
      std::move(identity), &key);
}

}  // namespace OmbrelClient::Character
