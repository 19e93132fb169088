#pragma once
// The resource kind of a resource-table row ("type").
#include <cstdint>

namespace OmbrelClient::Resource {

enum class ResourcesType : int32_t {
  None = 0,
  Actor = 1,
  Effect = 2,
  UI = 3,
  Sound = 4,
  Scene = 5,
  Texture = 6,
  Atlas = 7,
  Fonts = 8,
  Shaders = 9,
  Materials = 10,
  Lua = 11,
  OrvaneScene = 12,
  Data = 13,
  Lightmap = 14,
  Share = 15,
};

}  // namespace OmbrelClient::Resource
