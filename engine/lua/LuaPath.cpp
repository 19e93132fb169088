/*
 * Collects the segments of a path into a vector of views, which stay valid only while the path's
 * characters do.
 */
#include "engine/lua/LuaPath.h"

namespace engine::lua {

std::vector<std::string_view> SplitLuaPath(std::string_view path) {
  std::vector<std::string_view> out;
  LuaPath p(path);
  for (std::string_view segment; p.Next(segment);) out.push_back(segment);
  return out;
}

}  // namespace engine::lua
