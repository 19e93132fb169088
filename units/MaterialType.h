#pragma once
// MaterialType: which of a model's materials to put on: the battle look (0),
// the show look (1) or the third material (2), which no model switches to.
#include <cstdint>

namespace OmbrelClient::Character {

enum class MaterialType : int32_t { Battle = 0, Show = 1, ChiBang = 2 };

}  // namespace OmbrelClient::Character
