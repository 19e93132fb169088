#pragma once
// Dotted Lua paths ("OmbrelClient.Framework.Main", "M.f"): the one parser of
// the binding layer and of the native code that names Lua values by path.
// LuaPath walks the segments without allocating (and is trivially
// destructible, so C functions that may raise Lua errors can use it):
//
//   LuaPath p(path);
//   for (std::string_view segment; p.Next(segment);) { ... p.Last() ... }
//
// "a.b.c" gives a, b, c; "a" gives a; empty segments stay ("a..b": a, "", b).
#include <string_view>
#include <vector>

namespace engine::lua {

class LuaPath {
 public:
  explicit LuaPath(std::string_view path) : path_(path) {}
  // The next segment (a view into the path); false once all were given.
  bool Next(std::string_view& segment) {
    if (pos_ > path_.size()) return false;
    size_t dot = path_.find('.', pos_);
    if (dot == std::string_view::npos) dot = path_.size();
    segment = path_.substr(pos_, dot - pos_);
    end_ = dot;
    pos_ = dot + 1;
    return true;
  }
  // Whether the segment given last is the path's last.
  bool Last() const { return pos_ > path_.size(); }
  // The path up to the end of the segment given last ("a.b" after a, b).
  std::string_view Head() const { return path_.substr(0, end_); }

 private:
  std::string_view path_;
  size_t pos_ = 0;
  size_t end_ = 0;
};

// Every segment, in order.
std::vector<std::string_view> SplitLuaPath(std::string_view path);

}  // namespace engine::lua
