#pragma once
// Parameter record of a floating-number message: its kind and the amount.
#include <cstdint>

namespace OmbrelClient::Message {

class FontParam {
 public:
  int32_t type = 0;
  float damage = 0.0f;
};

}  // namespace OmbrelClient::Message
