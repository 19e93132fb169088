#pragma once
// The type-keyed bus: listeners by message class, called at once and in order
// when a message of exactly that class is dispatched. No queue, no delay.
#include <typeindex>
#include <vector>

#include "core/bus/GameMessage.h"

class MessageManager {
 public:
  // Appends the listener to the list of the class, creating the list when missing.
  static void addMsgLs(std::type_index type, GameMessageListener listener);
  template <class T>
  static void addMsgLs(GameMessageListener listener) {
    addMsgLs(typeid(T), std::move(listener));
  }
  // The list of the class; a missing one is created (empty) and stored.
  static std::vector<GameMessageListener>& getLs(std::type_index type);
  // Calls the listeners of the message's run-time class. A listener that
  // fails ends the dispatch; the failure reaches the sender.
  static void dispatch(GameMessage& msg);
  // Removes the first occurrence of the listener from the first list (in the
  // order the classes were first seen) that holds it.
  static void dropLs(const GameMessageListener& listener);
};
