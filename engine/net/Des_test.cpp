/*
 * Checks the cipher against a known vector, round trips lengths on both sides of the block size,
 * and feeds it damaged input and a foreign key; the hexadecimal helpers are tested last. The
 * cipher tests share one key and IV.
 */
#include "engine/net/Des.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

const DesBlock kKey{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
const DesBlock kIv{0x12, 0x34, 0x56, 0x78, 0x90, 0xAB, 0xCD, 0xEF};

std::vector<uint8_t> Encrypt(const std::string& s) { return DesCbcEncrypt(kKey, kIv, s.data(), s.size()); }

TEST(Des, CbcMatchesThePublishedVectorAndAddsAWholePaddingBlock) {
  // The CBC example of the DES modes-of-operation standard, 24 plain bytes.
  const auto cipher = Encrypt("Now is the time for all ");
  ASSERT_EQ(cipher.size(), 32u) << "PKCS7 pads a whole-block input with a full block";
  // 48 digits are the first 24 bytes; the fourth block holds only padding and is left out of the
  // comparison.
  EXPECT_EQ(HexUpper(cipher).substr(0, 48), "E5C7CDDE872BF27C43E934008C389C0F683788499A7C05F6");
  const auto plain = DesCbcDecrypt(kKey, kIv, cipher.data(), cipher.size());
  EXPECT_EQ(std::string(plain.begin(), plain.end()), "Now is the time for all ");
}

TEST(Des, LengthsRoundTripThroughPadding) {
  for (size_t n : {0u, 1u, 7u, 8u, 9u, 100u}) {
    SCOPED_TRACE(n);
    std::string s(n, 'x');
    const auto cipher = Encrypt(s);
    // Padding always adds at least one byte: 7 gives 8, 8 gives 16 and 100 gives 104.
    EXPECT_EQ(cipher.size(), (n / 8 + 1) * 8);
    const auto plain = DesCbcDecrypt(kKey, kIv, cipher.data(), cipher.size());
    EXPECT_EQ(std::string(plain.begin(), plain.end()), s);
  }
}

TEST(Des, DamagedTruncatedOrForeignCipherTextIsRefused) {
  auto cipher = Encrypt("abc");
  auto damaged = cipher;
  // The three bytes fill a single block, so changing any cipher byte scrambles the padding with
  // it.
  damaged.back() ^= 0x5A;
  EXPECT_THROW(DesCbcDecrypt(kKey, kIv, damaged.data(), damaged.size()), CryptographicException);
  EXPECT_THROW(DesCbcDecrypt(kKey, kIv, cipher.data(), 5), CryptographicException);
  DesBlock other = kKey;
  // DES ignores the lowest bit of each key byte, so flipping 0x01 would still decipher; 0x02 makes
  // a different key.
  other[0] ^= 0x02;  // not only a parity bit
  EXPECT_THROW(DesCbcDecrypt(other, kIv, cipher.data(), cipher.size()), CryptographicException);
  try {
    DesCbcDecrypt(kKey, kIv, damaged.data(), damaged.size());
  } catch (const CryptographicException& e) {
    EXPECT_NE(std::string(e.what()).find("padding"), std::string::npos) << e.what();
  }
}

TEST(Des, HexPairsReadEitherCaseIgnoreAnOddDigitAndRefuseOtherCharacters) {
  EXPECT_EQ(ParseHexPairs("0aFf7"), (std::vector<uint8_t>{0x0A, 0xFF}));
  EXPECT_EQ(HexUpper({0x0A, 0xFF, 0x00}), "0AFF00");
  try {
    ParseHexPairs("00G1");
    FAIL() << "G is not a digit";
  } catch (const FormatException& e) {
    // The pair "00" is read first; G is the high digit of the second pair, at index 2.
    EXPECT_NE(std::string(e.what()).find("position 2"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace engine
