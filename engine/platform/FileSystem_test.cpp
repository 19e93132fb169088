/*
 * Exercises the file operations on a real temporary folder, one per test, so that tests can't see
 * each other's files. Most checks write through one operation and read back through another, which
 * tests the pair together. Failures are checked by exception type or by the path in the message.
 * The wildcard table needs no folder and calls the matcher directly.
 */
#include "engine/platform/FileSystem.h"

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class FileSystemTest : public ::testing::Test {
 protected:
  TempFolder dir{"fs-test"};
  std::string P(const std::string& rel) const { return dir / rel; }
};

// The message of the IOException that `f` throws.
template <class F>
std::string IOError(F f) {
  // Another exception type is not caught and fails the test by itself. If nothing is thrown, the
  // failure is recorded and an empty message returned.
  try {
    f();
  } catch (const IOException& e) {
    return e.what();
  }
  ADD_FAILURE() << "no IOException";
  return {};
}

TEST_F(FileSystemTest, WritesReplaceWholeFilesAndLeaveNoTemporaryBehind) {
  // Zero bytes, one of them in the middle, would cut the content short if it were handled as a C
  // string.
  std::vector<uint8_t> bytes = {0, 1, 2, 0xFF, 0, 'x'};
  FileSystem::WriteAllBytes(P("b.bin"), bytes);
  EXPECT_EQ(FileSystem::ReadAllBytes(P("b.bin")), bytes);
  // Five bytes replace six, so a write that failed to shorten the file would leave the old 'x' at
  // the end.
  FileSystem::WriteAllText(P("b.bin"), "short");
  EXPECT_EQ(FileSystem::ReadAllText(P("b.bin")), "short");
  EXPECT_EQ(FileSystem::GetLength(P("b.bin")), 5u);
  // The file being the sole entry shows that the temporary siblings are gone.
  EXPECT_THAT(FileSystem::GetFiles(dir.path()), ElementsAre(P("b.bin")));
}

TEST_F(FileSystemTest, TextEncodings) {
  FileSystem::WriteAllText(P("bom.txt"), "h\xC3\xA9", true);
  auto raw = FileSystem::ReadAllBytes(P("bom.txt"));
  EXPECT_EQ(raw, (std::vector<uint8_t>{0xEF, 0xBB, 0xBF, 'h', 0xC3, 0xA9}));
  EXPECT_EQ(FileSystem::ReadAllText(P("bom.txt")), "h\xC3\xA9");  // the mark is dropped

  // FF FE marks little-endian UTF-16; the unit E9 00 is U+00E9, which is C3 A9 in UTF-8.
  FileSystem::WriteAllBytes(P("u16.txt"), std::vector<uint8_t>{0xFF, 0xFE, 'h', 0, 0xE9, 0});
  EXPECT_EQ(FileSystem::ReadAllText(P("u16.txt")), "h\xC3\xA9");

  // Mixes the three kinds of line break. The double "\n" gives the empty line, and the final one
  // adds no sixth line.
  FileSystem::WriteAllText(P("lines.txt"), "a\r\nb\rc\n\nd\n");
  EXPECT_THAT(FileSystem::ReadAllLines(P("lines.txt")), ElementsAre("a", "b", "c", "", "d"));

  FileSystem::AppendAllText(P("log.txt"), "one\n");
  FileSystem::AppendAllText(P("log.txt"), "two\n");
  EXPECT_EQ(FileSystem::ReadAllText(P("log.txt")), "one\ntwo\n");
}

TEST_F(FileSystemTest, FailuresNameThePath) {
  EXPECT_THAT(IOError([&] { FileSystem::ReadAllBytes(P("missing.bin")); }), HasSubstr(P("missing.bin")));
  EXPECT_THAT(IOError([&] { FileSystem::WriteAllText(P("no/such/dir/f.txt"), "x"); }),
              HasSubstr(P("no/such/dir/f.txt")));
  EXPECT_THAT(IOError([&] { FileSystem::ReadAllText(dir.path()); }), HasSubstr(dir.path()));
  EXPECT_THAT(IOError([&] { FileSystem::GetFiles(P("nowhere")); }), HasSubstr(P("nowhere")));
  EXPECT_THROW(FileSystem::ReadAllBytes(""), ArgumentException);

  FileSystem::WriteAllText(P("ro.txt"), "keep");
  FileSystem::SetReadOnly(P("ro.txt"), true);
  EXPECT_TRUE(FileSystem::IsReadOnly(P("ro.txt")));
  // The refusal comes from the permission bits, so it also holds for a user the system would let
  // write anyway.
  EXPECT_THAT(IOError([&] { FileSystem::WriteAllText(P("ro.txt"), "lost"); }), HasSubstr(P("ro.txt")));
  EXPECT_EQ(FileSystem::ReadAllText(P("ro.txt")), "keep");
  FileSystem::SetReadOnly(P("ro.txt"), false);
  FileSystem::WriteAllText(P("ro.txt"), "new");
  EXPECT_EQ(FileSystem::ReadAllText(P("ro.txt")), "new");
}

TEST_F(FileSystemTest, CopyDeleteAndFolders) {
  FileSystem::CreateDirectory(P("x/y/z"));
  FileSystem::CreateDirectory(P("x/y/z"));  // existing: fine
  EXPECT_TRUE(FileSystem::DirectoryExists(P("x/y/z")));
  EXPECT_FALSE(FileSystem::Exists(P("x/y/z")));

  FileSystem::WriteAllText(P("x/a.txt"), "A");
  FileSystem::WriteAllText(P("x/b.txt"), "B");
  EXPECT_THROW(FileSystem::Copy(P("x/a.txt"), P("x/b.txt")), IOException);
  FileSystem::Copy(P("x/a.txt"), P("x/b.txt"), true);
  EXPECT_EQ(FileSystem::ReadAllText(P("x/b.txt")), "A");

  FileSystem::Delete(P("x/b.txt"));
  FileSystem::Delete(P("x/b.txt"));  // a missing file is no error
  EXPECT_FALSE(FileSystem::Exists(P("x/b.txt")));
  EXPECT_THROW(FileSystem::Delete(P("gone/f.txt")), IOException);
  EXPECT_THROW(FileSystem::Delete(P("x")), IOException);

  EXPECT_THROW(FileSystem::DeleteDirectory(P("x")), IOException);  // not empty
  // The refused delete must not have removed part of the contents.
  EXPECT_TRUE(FileSystem::Exists(P("x/a.txt")));
  FileSystem::DeleteDirectory(P("x"), true);
  EXPECT_FALSE(FileSystem::DirectoryExists(P("x")));
  EXPECT_THROW(FileSystem::DeleteDirectory(P("x"), true), IOException);

  // A file stands where the parent folder would have to be.
  FileSystem::WriteAllText(P("file"), "");
  EXPECT_THROW(FileSystem::CreateDirectory(P("file/sub")), IOException);
}

TEST_F(FileSystemTest, ListingsFollowPatternAndOrder) {
  for (const char* f : {"b.lua", "a.lua", "c.txt", "s/z.lua", "s/t/y.lua", "r/x.lua", "s/t/w.txt"}) {
    // Writing does not create missing folders, so the parent is made first; repeating this for the
    // same folder does no harm.
    FileSystem::CreateDirectory(std::filesystem::path(P(f)).parent_path().string());
    FileSystem::WriteAllText(P(f), f);
  }
  EXPECT_THAT(FileSystem::GetFiles(dir.path(), "*.lua"), ElementsAre(P("a.lua"), P("b.lua")));
  // "s/z.lua" comes before "s/t/y.lua", although 't' sorts before 'z', because a folder's own
  // files precede those of its sub-folders.
  EXPECT_THAT(FileSystem::GetFiles(dir.path(), "*.lua", true),
              ElementsAre(P("a.lua"), P("b.lua"), P("r/x.lua"), P("s/z.lua"), P("s/t/y.lua")));
  // The trailing slash must not appear twice in the results.
  EXPECT_THAT(FileSystem::GetFiles(dir.path() + "/", "?.txt"), ElementsAre(P("c.txt")));
  EXPECT_THAT(FileSystem::GetDirectories(dir.path(), "*", true), ElementsAre(P("r"), P("s"), P("s/t")));
}

TEST(FileSystemPattern, Wildcards) {
  // Covers the special "*.*", case-sensitive matching, an empty pattern that refuses a non-empty
  // name, and patterns where a star has to grow: "*b*" on "ab.lua" and "*abd" on "abcabd".
  struct {
    const char *name, *pattern;
    bool match;
  } cases[] = {
      {"a.txt", "*", true},      {"noext", "*.*", true},   {"a.txt", "*.txt", true},
      {"a.txt.bak", "*.txt", false}, {"a.txt", "a.???", true}, {"a.tx", "a.???", false},
      {"ab.lua", "*b*", true},   {"A.TXT", "*.txt", false},  {"x", "", false},
      {"aaa", "a*a*a", true},    {"abcabd", "*abd", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FileSystem::MatchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

}  // namespace
}  // namespace engine
