#pragma once
// Process-wide values kept between screens.
#include <array>
#include <cstdint>

class CachedVariables {
 public:
  static inline std::array<int32_t, 4> lastHeroAttr{};
};
