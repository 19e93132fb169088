#pragma once
// The completion callbacks of the loaders: Callback<> takes no argument,
// Callback<T> one. Delegates with identity; an empty one is never called.
#include "engine/base/Delegate.h"

namespace OmbrelClient::Resource {

template <class... T>
using Callback = engine::Delegate<void(T...)>;

}  // namespace OmbrelClient::Resource
