#pragma once
// Values kept between screens, one set per client (ClientContext).
#include <array>
#include <cstdint>

class CachedVariables {
 public:
  static std::array<int32_t, 4>& lastHeroAttr();
};
