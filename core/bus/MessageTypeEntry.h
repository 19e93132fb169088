#pragma once
// One entry of a numbered-bus id table: the constant's name and its number.
#include <cstdint>

namespace OmbrelClient::Message {

struct MessageTypeEntry {
  const char* name;
  int32_t value;
};

}  // namespace OmbrelClient::Message
