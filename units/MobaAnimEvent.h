#pragma once
// MobaAnimEvent: an animation event record, the hash of a state tag and a
// time in seconds. A plain value; no operation of the client reads it.
#include <cstdint>

class MobaAnimEvent {
 public:
  MobaAnimEvent(int32_t tag_hash, float time) : tag_hash(tag_hash), nTime(time) {}
  int32_t tag_hash;
  float nTime;
};
