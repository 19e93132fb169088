#pragma once
// Whom an additive attribute change applies to.
#include <cstdint>

namespace OmbrelClient::Character {

enum class DataAdditiveType : int32_t {
  None = 0,
  Single = 1,
  Team = 2,
};

}  // namespace OmbrelClient::Character
