#pragma once
// How one team stands to another.
#include <cstdint>

enum class Relation : int32_t { Companion = 1, Friendly = 2, Neutral = 3, Hostility = 4, All = 5 };
