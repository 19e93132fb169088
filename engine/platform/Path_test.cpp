#include "engine/platform/Path.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

struct PathCase {
  const char* path;
  const char* fileName;
  const char* withoutExtension;
  const char* extension;
  const char* directory;
};

TEST(Path, SplitsPathsAsTheRuntimeDoes) {
  const PathCase cases[] = {
      {"a/b/c.txt", "c.txt", "c", ".txt", "a/b"},
      {"/a/b.tar.gz", "b.tar.gz", "b.tar", ".gz", "/a"},
      {"a/b.c/d", "d", "d", "", "a/b.c"},  // a dot in a folder name is no extension
      {"a/b/", "", "", "", "a/b"},
      {"file", "file", "file", "", ""},
      {"/file.x", "file.x", "file", ".x", "/"},
      {"a//b//c.x", "c.x", "c", ".x", "a/b"},  // repeated separators collapse
      {"dir/.hidden", ".hidden", "", ".hidden", "dir"},
      {"dir/name.", "name.", "name", "", "dir"},  // a trailing dot gives no extension
      {"a\\b.txt", "a\\b.txt", "a\\b", ".txt", ""},  // '\' is no separator here
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Path::GetFileName(c.path), c.fileName);
    EXPECT_EQ(Path::GetFileNameWithoutExtension(c.path), c.withoutExtension);
    EXPECT_EQ(Path::GetExtension(c.path), c.extension);
    EXPECT_EQ(Path::GetDirectoryName(c.path), c.directory);
  }
}

TEST(Path, DirectoryNameOfTheRootIsEmptyAndOfNothingAnError) {
  EXPECT_EQ(Path::GetDirectoryName("/"), "");
  EXPECT_THROW(Path::GetDirectoryName(""), ArgumentException);
  EXPECT_THROW(Path::GetDirectoryName("   "), ArgumentException);
  EXPECT_THROW(Path::GetFileName(std::string("a\0b", 3)), ArgumentException);
}

TEST(Path, Combine) {
  struct {
    const char *a, *b, *out;
  } cases[] = {
      {"a", "b", "a/b"},       {"a/", "b", "a/b"},  {"", "b", "b"},          {"a", "", "a"},
      {"a", "/abs", "/abs"},   {"a/b", "c/d.x", "a/b/c/d.x"},            {"a//", "b", "a//b"},
  };
  for (const auto& c : cases) EXPECT_EQ(Path::Combine(c.a, c.b), c.out) << c.a << " + " << c.b;
  EXPECT_EQ(Path::Combine({"x", "y/", "z"}), "x/y/z");
  EXPECT_EQ(Path::Combine({"x", "/r", "z"}), "/r/z");  // a rooted part starts over
}

TEST(Path, ChangeExtension) {
  struct {
    const char* path;
    std::optional<std::string_view> ext;
    const char* out;
  } cases[] = {
      {"a/b.txt", ".json", "a/b.json"}, {"a/b.txt", "json", "a/b.json"}, {"a/b", ".x", "a/b.x"},
      {"a/b.txt", std::nullopt, "a/b"}, {"a/b.txt", "", "a/b."},          {"a/b", "", "a/b."},
      {"a.d/b", ".x", "a.d/b.x"},       {".rc", ".x", ".x"},               {"", ".x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Path::ChangeExtension(c.path, c.ext), c.out) << c.path;
}

}  // namespace
}  // namespace engine
