/*
 * Walks a table of paths with LuaPath and checks the segments, the heads and the last-segment flag
 * after each step, then checks that SplitLuaPath gives the same segments.
 */
#include "engine/lua/LuaPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::lua {
namespace {

// A trailing dot still yields an empty segment: in "a." the position after a is 2, equal to the
// size, so Next goes on once more and ends at 3.
TEST(LuaPath, SegmentsHeadsAndTheLastOne) {
  const struct {
    const char* path;
    std::vector<std::string> segments;
    std::vector<std::string> heads;  // the path up to each segment's end
  } cases[] = {
      {"a", {"a"}, {"a"}},
      {"a.b.c", {"a", "b", "c"}, {"a", "a.b", "a.b.c"}},
      {"OmbrelClient.Framework.Main", {"OmbrelClient", "Framework", "Main"},
       {"OmbrelClient", "OmbrelClient.Framework", "OmbrelClient.Framework.Main"}},
      {"a..b", {"a", "", "b"}, {"a", "a.", "a..b"}},
      {"a.", {"a", ""}, {"a", "a."}},
      {".a", {"", "a"}, {"", ".a"}},
      {"", {""}, {""}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.path + "'");
    LuaPath p(c.path);
    std::vector<std::string> segments, heads;
    std::vector<bool> last;
    for (std::string_view s; p.Next(s);) {
      segments.emplace_back(s);
      heads.emplace_back(p.Head());
      last.push_back(p.Last());
    }
    EXPECT_EQ(segments, c.segments);
    EXPECT_EQ(heads, c.heads);
    // Even the empty path has one segment, so back() has an element to set.
    std::vector<bool> expectedLast(c.segments.size(), false);
    expectedLast.back() = true;
    EXPECT_EQ(last, expectedLast);
    std::vector<std::string> split;
    for (auto s : SplitLuaPath(c.path)) split.emplace_back(s);
    EXPECT_EQ(split, c.segments);
  }
}

}  // namespace
}  // namespace engine::lua
