#pragma once
// The multicast handler lists through which actions raise their notices:
// Invoke calls every handler in the order added; Remove drops the last equal
// handler. Main thread only.
#include "engine/base/Event.h"

namespace OmbrelClient::Character {

template <class... T>
using ActionCallback = engine::Event<void(T...)>;

}  // namespace OmbrelClient::Character
