#pragma once
// Where a character controller touched something during its last move (bits).
#include <cstdint>

namespace engine {

enum class CollisionFlags : int32_t {
  None = 0,
  Sides = 1,
  Above = 2,
  Below = 4,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags f) {
  return (static_cast<int32_t>(flags) & static_cast<int32_t>(f)) != 0;
}

}  // namespace engine
