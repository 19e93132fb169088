/*
 * Checks the file format byte by byte, the errors for damaged content, the parameter tables and
 * the folder limits for Lua. Files are written below a temporary folder, and the expected plain
 * bytes are recovered by calling the DES routine directly, so that an error shared by Encrypt and
 * Decrypt would still show. The last test goes through the Lua registration instead of calling
 * IOTools itself.
 */
#include "resources/IOTools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/lua/LuaState.h"
#include "engine/net/Des.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/TempFolder.h"
#include "engine/test/World.h"
#include "resources/ClientFolders_test.h"
#include "resources/LuaPathGuard.h"
#include "resources/MyEncrypt.h"
#include "resources/Registration.h"

namespace OmbrelClient::Net {
namespace {

using engine::FileSystem;

// Gives the file as stored, mark included, which ReadStringFromFile would drop.
std::string Bytes(const std::string& path) {
  auto b = FileSystem::ReadAllBytes(path);
  return std::string(b.begin(), b.end());
}

class IOToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Yields the data folder that the tests write into; it lies under tmp, so tmp has to exist
    // first.
    data = OmbrelClient::test::ConfigureClientFolders(tmp);
  }
  // Deciphers without MyEncrypt::Decrypt, so the inner mark and the line feed that Decrypt removes
  // stay visible to the test.
  std::string Plain(const std::string& hex) {
    auto cipher = engine::ParseHexPairs(hex);
    auto plain = engine::DesCbcDecrypt(MyEncrypt::EncryptKey(), MyEncrypt::EncryptIV(), cipher.data(), cipher.size());
    return std::string(plain.begin(), plain.end());
  }

  engine::test::World world;
  engine::TempFolder tmp{"iotools"};
  std::string data;
};

TEST_F(IOToolsTest, KeyAndIvAreTheTwoHalvesOfTheKeySetting) {
  const std::string keyText = OMBREL_TEXT_CIPHER_KEY;
  auto key = MyEncrypt::EncryptKey();
  auto iv = MyEncrypt::EncryptIV();
  // Characters 0 to 7 of the setting are the key and 8 to 15 the initialisation vector, one DES
  // block length each.
  EXPECT_EQ(std::string(key.begin(), key.end()), keyText.substr(0, 8));
  EXPECT_EQ(std::string(iv.begin(), iv.end()), keyText.substr(8, 8));
}

TEST_F(IOToolsTest, EncipheredFileIsByteOrderMarkAndUpperCaseHexOfDesOverMarkTextAndLineFeed) {
  struct Case {
    std::string text;
    // Two digits per cipher byte. Empty text: 3 + 0 + 1 = 4 bytes, padded to 8, so 16 digits. The
    // text abcd fills 8 bytes exactly and still gets a whole padding block, so 32. The last text
    // has 21 UTF-8 bytes, 25 with mark and line feed, padded to 32, so 64.
    size_t hexDigits;
  };
  // Plain bytes are mark + text + line feed, padded to whole blocks.
  for (const Case& c : {Case{"", 16}, Case{"abcd", 32}, Case{"abc", 16}, Case{"héllo wörld, 你好", 64}}) {
    SCOPED_TRACE(c.text);
    const std::string path = data + "/f.dat";
    IOTools::WriteEncryptStringToFile(path, c.text);
    const std::string file = Bytes(path);
    // The outer mark adds 3 raw bytes that are not part of the hexadecimal text.
    ASSERT_EQ(file.size(), 3 + c.hexDigits);
    EXPECT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
    const std::string hex = file.substr(3);
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
    // A second mark sits inside the enciphered bytes, apart from the one at the start of the file.
    EXPECT_EQ(Plain(hex), "\xEF\xBB\xBF" + c.text + "\n");
    EXPECT_EQ(IOTools::ReadDecryptStringFromFile(path), c.text);
    EXPECT_EQ(IOTools::ReadStringFromFile(path), hex) << "the plain reader gives the hexadecimal text";
  }
}

TEST_F(IOToolsTest, DecipheringGivesTheFirstLineOnly) {
  // Covers the three line endings and a text that ends in a line feed; the text after the first
  // break is not returned, so multi-line content does not survive the round trip.
  for (const char* text : {"one\ntwo", "one\r\ntwo", "one\rtwo", "one\n"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(MyEncrypt::Decrypt(MyEncrypt::Encrypt(text)), "one");
  }
  EXPECT_EQ(MyEncrypt::Decrypt(engine::HexUpper(engine::ParseHexPairs(MyEncrypt::Encrypt("x")))), "x");
  std::string lower = MyEncrypt::Encrypt("Case");
  for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
  EXPECT_EQ(MyEncrypt::Decrypt(lower + "F"), "Case") << "either letter case; an odd last digit is ignored";
}

TEST_F(IOToolsTest, BadHexBadPaddingAndTruncationAreClearErrors) {
  const std::string good = MyEncrypt::Encrypt("secret");
  std::string badHex = good;
  // The letter x is no hexadecimal digit, so parsing has to fail before any deciphering.
  badHex[5] = 'x';
  std::string badPadding = good;
  // Picks a digit that surely differs from the old one. The change hits the last cipher block,
  // which holds the padding.
  badPadding.back() = badPadding.back() == '0' ? '1' : '0';
  const std::string path = data + "/f.dat";
  struct Case {
    const char* name;
    std::string content;
    const char* message;
  };
  // Cutting two digits removes one cipher byte, which leaves a length that is no multiple of 8.
  for (const Case& c : {Case{"hex", badHex, "hexadecimal"}, Case{"padding", badPadding, "padding"},
                        Case{"truncated", good.substr(0, good.size() - 2), "blocks"}}) {
    SCOPED_TRACE(c.name);
    FileSystem::WriteAllText(path, c.content, true);
    try {
      IOTools::ReadDecryptStringFromFile(path);
      // FAIL records the failure and returns from the test, so the handler below sees just errors
      // from the reader.
      FAIL() << "no error";
    } catch (const engine::Exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find(OMBREL_TEXT_CIPHER_KEY), std::string::npos) << "the key is never told";
    }
  }
}

TEST_F(IOToolsTest, PlainTextFilesAndTheMissingFileError) {
  const std::string path = data + "/p.txt";
  IOTools::WriteStringToFile(path, "line1\nline2");
  // The escape ends after BF because the letter l is not a hexadecimal digit; a text starting with
  // a to f would be drawn into it.
  EXPECT_EQ(Bytes(path), "\xEF\xBB\xBFline1\nline2");
  EXPECT_EQ(IOTools::ReadStringFromFile(path), "line1\nline2");
  IOTools::WriteStringToFile(path, "");
  EXPECT_EQ(FileSystem::GetLength(path), 0u) << "an empty text gives an empty file";
  // Both readers share one signature, so one loop can check that they report a missing file with
  // the same message.
  for (auto read : {&IOTools::ReadStringFromFile, &IOTools::ReadDecryptStringFromFile}) {
    try {
      read(data + "/missing.txt");
      FAIL();
    } catch (const engine::IOException& e) {
      EXPECT_STREQ(e.what(), "File not exists!");
    }
  }
}

TEST_F(IOToolsTest, CreateHashPairsKeysWithValuesAndEncodesContainersAsJson) {
  using engine::Variant;
  auto table = IOTools::CreateHash({Variant("k1"), Variant(1), Variant("k2"), Variant(engine::VariantArray{Variant(1), Variant(2)})});
  ASSERT_TRUE(table);
  ASSERT_EQ(table->size(), 2u);
  EXPECT_EQ((*table)[0].second.as<int32_t>(), 1);
  // Reading the value with str() shows that the array was stored as text and not as a container.
  EXPECT_EQ((*table)[1].second.str(), "[1,2]");
  // The vector type is spelled out because bare braces could also mean a null pointer for the
  // dictionary overload.
  EXPECT_TRUE(IOTools::CreateHash(std::vector<engine::Variant>{})->empty());
  engine::VariantMap dict{{"a", Variant(3)}};
  EXPECT_EQ(IOTools::CreateHash({Variant(dict)})->at(0).first, "a");

  EXPECT_FALSE(IOTools::CreateHash({Variant(5)}));
  // A single non-dictionary gives no table silently, while the three arguments below give none and
  // leave a log entry.
  EXPECT_EQ(world.log().Count("CreateHash Error"), 0u) << "one non-dictionary argument is not logged";
  EXPECT_FALSE(IOTools::CreateHash({Variant("a"), Variant(1), Variant("b")}));
  EXPECT_EQ(world.log().Count("CreateHash Error : 传入参数错误 count = 3"), 1u);
  EXPECT_THROW(IOTools::CreateHash({Variant("a"), Variant(1), Variant("a"), Variant(2)}), engine::ArgumentException);
  EXPECT_THROW(IOTools::CreateHash({Variant("a"), Variant()}), engine::ArgumentException);
}

TEST_F(IOToolsTest, LuaReachesOnlyTheClientFoldersAndWritesNothingElsewhere) {
  engine::lua::LuaState state;
  state.Register(&Resource::RegisterResourcesLuaTypes);
  engine::SystemInfo::set_deviceUniqueIdentifier("device-7");
  state.SetField("inside", engine::Variant(data + "/lua.dat"));
  state.SetField("content", engine::Variant(tmp / "app/Assets/StreamingAssets/c.txt"));
  auto r = state.DoString(R"(
    IOTools.WriteEncryptStringToFile(inside, "from lua")
    IOTools.WriteStringToFile(content, "shipped")
    local t = IOTools.CreateHash("k1", 1, "k2", {1, 2})
    return IOTools.ReadDecryptStringFromFile(inside), IOTools.ReadStringFromFile(content), t.k2, IOTools.GetDeviceID()
  )");
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].ToString(), "from lua");
  EXPECT_EQ(r[1].ToString(), "shipped");
  // Lua passes 1 and 2 as numbers inside a table; the text without decimal points shows that the
  // binding turned them into integers.
  EXPECT_EQ(r[2].ToString(), "[1,2]");
  EXPECT_EQ(r[3].ToString(), "device-7");

  const std::string outside = tmp / "elsewhere.txt";
  // The paths are an absolute one beside the client folders, one that climbs out with dot
  // segments, a system file and a relative name.
  for (const std::string& path : {outside, data + "/../../elsewhere.txt", std::string("/etc/passwd"),
                                  std::string("relative.txt")}) {
    SCOPED_TRACE(path);
    state.SetField("p", engine::Variant(path));
    // Runs the four file operations against each path, since each binding makes its own check.
    for (const char* call : {"IOTools.WriteStringToFile(p, 'x')", "IOTools.WriteEncryptStringToFile(p, 'x')",
                             "return IOTools.ReadStringFromFile(p)", "return IOTools.ReadDecryptStringFromFile(p)"}) {
      SCOPED_TRACE(call);
      try {
        state.DoString(call);
        FAIL() << "allowed";
      } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("outside the client's data and content folders"), std::string::npos)
            << e.what();
      }
    }
  }
  // A refusal alone would not show that the check came before the write; the absence of the files
  // does.
  EXPECT_FALSE(FileSystem::Exists(outside));
  EXPECT_FALSE(FileSystem::Exists("relative.txt"));

  // A link inside the data folder that leads out of it is followed, and refused.
  FileSystem::CreateDirectory(tmp / "secret");
  std::filesystem::create_directory_symlink(tmp / "secret", data + "/door");
  // As text this path begins with the data folder, so a comparison of prefixes alone would let it
  // pass; the link has to be resolved first.
  state.SetField("p", engine::Variant(data + "/door/x.txt"));
  EXPECT_THROW(state.DoString("IOTools.WriteStringToFile(p, 'x')"), std::exception);
  EXPECT_FALSE(FileSystem::Exists(tmp / "secret/x.txt"));
}

}  // namespace
}  // namespace OmbrelClient::Net
