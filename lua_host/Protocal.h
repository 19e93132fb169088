#pragma once
// Event codes of the game socket as the Lua side receives them.
#include <cstdint>

namespace OmbrelScript {

class Protocal {
 public:
  static constexpr int32_t Connect = 101;
  static constexpr int32_t Exception = 102;
  static constexpr int32_t Disconnect = 103;
};

}  // namespace OmbrelScript
