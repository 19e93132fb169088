#pragma once
// The device quality levels; the number is also the engine's quality-level
// index.
#include <cstdint>

enum class OmbrelQualityLevel : int32_t { None = -1, Fast = 0, Hd = 1, P1080 = 2 };
