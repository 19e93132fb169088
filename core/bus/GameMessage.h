#pragma once
// Base of every message of the type-keyed bus. Listeners subscribe to one
// message class and receive messages of exactly that class.
#include "engine/base/Delegate.h"

class GameMessage {
 public:
  virtual ~GameMessage() = default;
};

// A listener of the type-keyed bus; equal listeners share target and method.
using GameMessageListener = engine::Delegate<void(GameMessage&)>;
