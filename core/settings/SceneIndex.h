/*
 * Names the scene numbers 0 to 4 as compile-time constants, so they can also serve as case labels.
 */
#pragma once
// The scene numbers.
#include <cstdint>

namespace OmbrelClient::Framework {

class SceneIndex {
 public:
  static constexpr int32_t Start = 0;
  static constexpr int32_t Home = 1;
  static constexpr int32_t Map = 2;
  static constexpr int32_t Test = 3;
  static constexpr int32_t Empty = 4;
};

}  // namespace OmbrelClient::Framework
