/*
 * Checks reading and writing of zip archives against each other: ZipWriter builds an archive, and
 * ZipArchive opens it from a file or from memory. The fixture gives each test its own folder and a
 * writer holding four members. The damage tests change bytes of a finished archive and expect an
 * IOException naming it, either on opening or only when the member is read. Splitting of jar URLs
 * and the writer's refusal of bad input are tested without the fixture.
 */
#include "engine/platform/ZipArchive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/ZipWriter.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Pseudo-random bytes from a fixed seed, so each run tests the same data. The 32-bit product wraps
// around, and bits 16 to 23 of the state become the output.
std::vector<uint8_t> Pattern(size_t n) {
  std::vector<uint8_t> v(n);
  uint32_t x = 12345;
  for (auto& b : v) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>(x >> 16);
  }
  return v;
}

// Returns the message of the IOException thrown by f. If nothing is thrown, the test is marked
// failed but goes on; other exception types pass through.
template <class F>
std::string IOError(F f) {
  try {
    f();
  } catch (const IOException& e) {
    return e.what();
  }
  ADD_FAILURE() << "no IOException";
  return {};
}

class ZipArchiveTest : public ::testing::Test {
 protected:
  TempFolder dir{"zip-test"};
  // With a 65536-byte read buffer, 300000 bytes take at least five reads.
  std::vector<uint8_t> big = Pattern(300000);  // spans several read chunks
  ZipWriter writer;
  void SetUp() override {
    writer.AddText("assets/game_config.json", "{\"id\":\"com.x\"}\n");
    // Stored uncompressed and with NUL bytes, so treating the data as a C string would cut it
    // short.
    writer.Add("assets/bin/zeros.bin", std::vector<uint8_t>{0, 0, 'a', 0}, false);
    writer.Add("big.bin", big);
    writer.AddText("empty.txt", "");
  }
};

TEST_F(ZipArchiveTest, ReadsTheExactBytesOfEveryMember) {
  std::string path = dir / "app.apk";
  writer.Save(path);
  auto zip = ZipArchive::Open(path);
  EXPECT_THAT(zip.Entries(), ElementsAre("assets/game_config.json", "assets/bin/zeros.bin", "big.bin", "empty.txt"));
  EXPECT_EQ(zip.ReadText("assets/game_config.json"), "{\"id\":\"com.x\"}\n");
  EXPECT_EQ(zip.Read("assets/bin/zeros.bin"), (std::vector<uint8_t>{0, 0, 'a', 0}));
  EXPECT_EQ(zip.Read("big.bin"), big);
  EXPECT_EQ(zip.Size("big.bin"), big.size());
  EXPECT_TRUE(zip.Read("empty.txt").empty());
  EXPECT_TRUE(zip.Contains("assets/bin/zeros.bin"));
  EXPECT_FALSE(zip.Contains("assets/BIN/zeros.bin"));  // names are exact
  EXPECT_FALSE(zip.TryRead("missing"));
  EXPECT_THAT(IOError([&] { zip.Read("missing"); }), HasSubstr(path));
}

TEST_F(ZipArchiveTest, BytesInMemoryReadLikeAFile) {
  auto bytes = writer.ToBytes();
  EXPECT_EQ(bytes, writer.ToBytes());  // reproducible
  auto zip = ZipArchive::FromBytes(bytes, "mem.zip");
  EXPECT_EQ(zip.Read("big.bin"), big);
  writer.AddText("empty.txt", "now full");  // replaces, keeps its place
  auto again = ZipArchive::FromBytes(writer.ToBytes());
  EXPECT_EQ(again.ReadText("empty.txt"), "now full");
  // Still four members: the second "empty.txt" took the place of the first instead of being
  // appended.
  EXPECT_EQ(again.Entries().size(), 4u);
  EXPECT_TRUE(ZipArchive::FromBytes(ZipWriter().ToBytes()).Entries().empty());
}

TEST_F(ZipArchiveTest, DamagedArchivesAreErrorsNamingTheFile) {
  auto good = writer.ToBytes();
  std::string path = dir / "bad.zip";
  auto openAs = [&](const std::vector<uint8_t>& bytes) {
    FileSystem::WriteAllBytes(path, bytes);
    return IOError([&] { ZipArchive::Open(path); });
  };
  // Half the file lacks the end record that leads to the central directory; the next case cuts
  // into that 22-byte record.
  EXPECT_THAT(openAs(std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)), HasSubstr(path));
  EXPECT_THAT(openAs(std::vector<uint8_t>(good.begin(), good.end() - 10)), HasSubstr(path));
  EXPECT_THAT(openAs({}), HasSubstr(path));
  EXPECT_THAT(openAs({'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'}), HasSubstr(path));
  EXPECT_THAT(IOError([&] { ZipArchive::Open(dir / "absent.zip"); }), HasSubstr(dir / "absent.zip"));
  EXPECT_THAT(IOError([&] { ZipArchive::FromBytes({1, 2, 3}, "blob"); }), HasSubstr("blob"));
}

TEST_F(ZipArchiveTest, DamagedMemberDataIsDetectedOnRead) {
  ZipWriter w;
  auto payload = Pattern(4096);
  // Stored, not deflated, so the payload appears unchanged in the archive and can be searched for.
  w.Add("stored.bin", payload, false);
  auto bytes = w.ToBytes();
  // The stored payload sits right after its local header: damage it there.
  auto at = std::search(bytes.begin(), bytes.end(), payload.begin(), payload.begin() + 64);
  ASSERT_NE(at, bytes.end());
  // Offset 100 is past the 64 bytes searched for but inside the 4096. The flip changes the byte
  // and keeps the length, so the archive still opens and only the checksum shows the damage.
  at[100] ^= 0xFF;
  auto zip = ZipArchive::FromBytes(bytes, "damaged.zip");
  EXPECT_TRUE(zip.Contains("stored.bin"));
  EXPECT_THAT(IOError([&] { zip.Read("stored.bin"); }), HasSubstr("damaged.zip"));
}

TEST_F(ZipArchiveTest, AMemberOverTheSizeLimitIsRefusedBeforeInflating) {
  auto zip = ZipArchive::FromBytes(writer.ToBytes(), "limits.zip");
  // The limit is inclusive: 300000 passes for a member of 300000 bytes, 299999 does not.
  EXPECT_EQ(zip.Read("big.bin", big.size()), big) << "a member of exactly the limit reads";
  EXPECT_THAT(IOError([&] { zip.Read("big.bin", big.size() - 1); }),
              HasSubstr("Member too large \"big.bin\" in zip archive \"limits.zip\": it announces 300000 bytes, "
                        "more than the limit of 299999"));
  EXPECT_THAT(IOError([&] { zip.TryRead("big.bin", 1000); }), HasSubstr("more than the limit of 1000"));
  // The name is looked up before the size is checked, so a missing member gives no value whatever
  // the limit.
  EXPECT_FALSE(zip.TryRead("missing", 1000));
}

TEST_F(ZipArchiveTest, AMemberThatInflatesPastItsAnnouncedSizeIsDamaged) {
  // Announce 10 bytes for the 300000 of "big.bin" in its local header and in
  // the central directory: inflating stops shortly past the 10.
  auto bytes = writer.ToBytes();
  const std::string name = "big.bin";
  int patched = 0;
  // The bound leaves room for the longer, 46-byte central header plus the name, so the reads below
  // stay inside bytes for both header kinds.
  for (size_t i = 0; i + 46 + name.size() <= bytes.size(); ++i) {
    if (bytes[i] != 'P' || bytes[i + 1] != 'K') continue;
    size_t nameAt = 0, sizeAt = 0;
    if (bytes[i + 2] == 3 && bytes[i + 3] == 4) nameAt = 30, sizeAt = 22;  // local header
    if (bytes[i + 2] == 1 && bytes[i + 3] == 2) nameAt = 46, sizeAt = 24;  // central directory
    // nameAt stays 0 for other "PK" records; the name comparison skips the headers of other
    // members.
    if (!nameAt || std::string(bytes.begin() + i + nameAt, bytes.begin() + i + nameAt + name.size()) != name) continue;
    // The size is a four-byte little-endian number, so 10 is written as 10, 0, 0, 0.
    bytes[i + sizeAt] = 10;
    bytes[i + sizeAt + 1] = bytes[i + sizeAt + 2] = bytes[i + sizeAt + 3] = 0;
    ++patched;
  }
  // Both headers must agree, or opening would already fail on the mismatch.
  ASSERT_EQ(patched, 2);
  auto zip = ZipArchive::FromBytes(bytes, "lying.zip");
  EXPECT_EQ(zip.Size("big.bin"), 10u);
  // The announced 10 bytes are within the limit of 1000, so the error comes from the reading
  // itself.
  EXPECT_THAT(IOError([&] { zip.Read("big.bin", 1000); }), HasSubstr("Damaged member \"big.bin\" in zip archive \"lying.zip\""));
}

TEST(ZipArchiveJarUrl, SplitsArchiveAndMember) {
  auto a = ZipArchive::SplitJarUrl("jar:file:///data/app/base.apk!/assets/assetbundles/files.txt");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->first, "/data/app/base.apk");
  EXPECT_EQ(a->second, "assets/assetbundles/files.txt");
  auto b = ZipArchive::SplitJarUrl("jar:file:///p.apk!assets/x");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->second, "assets/x");
  EXPECT_FALSE(ZipArchive::SplitJarUrl("file:///p.apk!/assets/x"));
  EXPECT_FALSE(ZipArchive::SplitJarUrl("jar:file:///p.apk"));
}

// A refused member leaves no entry behind: the empty name is caught before the list is touched,
// and AddFile reads its source before adding.
TEST(ZipWriterTest, RejectsBadInput) {
  ZipWriter w;
  EXPECT_THROW(w.AddText("", "x"), ArgumentException);
  EXPECT_THROW(w.AddFile("m", "/nonexistent/ombrel/file"), IOException);
  EXPECT_EQ(w.count(), 0u);
}

}  // namespace
}  // namespace engine
