#pragma once
// CharaState: one counted character state of a unit. Overlapping sources each
// add it and later remove it; the state holds while the count is above 0. The
// count wraps like the runtime's unchecked int32 on Add, and Remove never
// leaves it below 0. Main thread, like the unit that owns it.
#include <cstdint>
#include <limits>

class CharaState {
 public:
  int32_t count = 0;

  bool IsInState() const { return count > 0; }
  void Add() { count = static_cast<int32_t>(static_cast<uint32_t>(count) + 1u); }
  void Remove() {
    const int32_t lowered = static_cast<int32_t>(static_cast<uint32_t>(count) - 1u);
    count = lowered < 0 ? 0 : lowered;
  }
  void Reset() { count = 0; }
};
