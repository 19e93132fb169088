#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/lua/LuaState.h"
#include "engine/test/World.h"
#include "resources/Registration.h"

namespace OmbrelClient::Resource {
namespace {

TEST(ResourcesLua, FileUtilitiesFromLua) {
  engine::test::World world;
  engine::lua::LuaState state;
  state.Register(&RegisterResourcesLuaTypes);
  std::string dir = engine::test::World::TempDir("res-lua");
  std::ofstream(std::filesystem::path(dir) / "a.txt", std::ios::binary) << std::string("x\0y", 3);
  state.SetField("dir", engine::Variant(dir));
  auto r = state.DoString(R"(
    local U = OmbrelClient.Utils.Q7QFileUtil
    local ok, bytes = U.readFile(dir .. "/a.txt")
    return U.NormalizePath("a\\b\\c"), ok, #bytes, U.GetFileNameFromPath("x/y/z.lua")
  )");
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].ToString(), "a/b/c");
  EXPECT_TRUE(r[1].as<bool>());
  EXPECT_EQ(r[2].ToDouble(), 3.0) << "bytes with an embedded zero";
  EXPECT_EQ(r[3].ToString(), "x/y/z") << "the path without its extension";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace OmbrelClient::Resource
