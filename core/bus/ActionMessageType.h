#pragma once
// Numbers of the action domain of the numbered bus (33001 to 34000). Lua scripts
// hold the same numbers, so the values are fixed; gaps are unused numbers.
#include "core/bus/MessageTypeEntry.h"

#define OMBREL_ACTION_MESSAGE_TYPE_ENTRIES(X) \
  X(Action_Null, 33001) \
  X(Action_Update_Task, 33002) \
  X(Action_Max, 34000)

namespace OmbrelClient::Message {

class ActionMessageType {
 public:
  static constexpr int32_t msg_start = 33001;
  static constexpr int32_t msg_end = 34000;
#define OMBREL_MESSAGE_CONSTANT(name, value) static constexpr int32_t name = value;
  OMBREL_ACTION_MESSAGE_TYPE_ENTRIES(OMBREL_MESSAGE_CONSTANT)
#undef OMBREL_MESSAGE_CONSTANT

  // Every entry in ascending order, with its name.
#define OMBREL_MESSAGE_ENTRY(name, value) MessageTypeEntry{#name, value},
  static constexpr MessageTypeEntry entries[] = {OMBREL_ACTION_MESSAGE_TYPE_ENTRIES(OMBREL_MESSAGE_ENTRY)};
#undef OMBREL_MESSAGE_ENTRY
};

}  // namespace OmbrelClient::Message

#undef OMBREL_ACTION_MESSAGE_TYPE_ENTRIES
