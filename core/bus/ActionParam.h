#pragma once
// Parameter record of a numbered-bus message made by Lua scripts: an event id
// and two free values.
#include <cstdint>

#include "engine/base/Variant.h"

namespace OmbrelClient::Message {

class ActionParam {
 public:
  ActionParam() = default;
  ActionParam(int32_t eventId, engine::Variant p1, engine::Variant p2)
      : event_id(eventId), param1(std::move(p1)), param2(std::move(p2)) {}

  int32_t event_id = 0;
  engine::Variant param1;
  engine::Variant param2;
};

}  // namespace OmbrelClient::Message
