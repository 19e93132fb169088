/*
 * Pins down the byte format and the failure behaviour of SByteBuffer. Expected bytes are written
 * out by hand for the encoding, so a change made alike to writer and reader still shows up; the
 * round trip then covers the reading side. Further tests cover truncated input, access by type,
 * the modes and malformed text. Reading tests build a second buffer from bytes, since one buffer
 * does not switch from writing to reading.
 */
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "core/text/SByteBuffer.h"

namespace OmbrelClient::Utils {
namespace {

using Bytes = SByteBuffer::Bytes;

TEST(SByteBuffer, EncodingIsLittleEndianWithSixteenBitLengths) {
  struct Case {
    const char* name;
    std::function<void(SByteBuffer&)> write;
    Bytes bytes;
  };
  // In the first case the int takes four bytes, the text its length 2, 0 and then two letters, and
  // the byte one more. The accented letter shows that the length counts bytes, not characters: one
  // letter, length 2.
  const std::vector<Case> cases = {
      {"int, text, byte", [](SByteBuffer& b) { b.WriteInt(1), b.WriteString("ab"), b.WriteByte(7); },
       {1, 0, 0, 0, 2, 0, 0x61, 0x62, 7}},
      {"short 65535", [](SByteBuffer& b) { b.WriteShort(65535); }, {0xFF, 0xFF}},
      {"int -1", [](SByteBuffer& b) { b.WriteInt(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"long", [](SByteBuffer& b) { b.WriteLong(0x0102030405060708); }, {8, 7, 6, 5, 4, 3, 2, 1}},
      {"float 1", [](SByteBuffer& b) { b.WriteFloat(1.0f); }, {0, 0, 0x80, 0x3F}},
      {"double -2", [](SByteBuffer& b) { b.WriteDouble(-2.0); }, {0, 0, 0, 0, 0, 0, 0, 0xC0}},
      {"bools", [](SByteBuffer& b) { b.WriteBool(true), b.WriteBool(false); }, {1, 0}},
      {"empty text", [](SByteBuffer& b) { b.WriteString(""); }, {0, 0}},
      {"utf-8 text", [](SByteBuffer& b) { b.WriteString("é"); }, {2, 0, 0xC3, 0xA9}},
      {"bytes", [](SByteBuffer& b) { b.WriteBytes({0, 9}); }, {2, 0, 0, 9}},
      {"empty optional vector", [](SByteBuffer& b) { b.WriteVector3_2(std::nullopt); }, {}},
      {"nothing", [](SByteBuffer&) {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SByteBuffer b;
    c.write(b);
    EXPECT_EQ(b.ToBytes(), c.bytes);
  }
  // A set optional vector has to match a plain one byte for byte, 3 floats of 4 bytes; together
  // with the empty case above this shows that no presence mark is written.
  SByteBuffer a, v;
  a.WriteVector3_2(engine::Vector3(1, 2, 3));
  v.WriteVector3(engine::Vector3(1, 2, 3));
  EXPECT_EQ(a.ToBytes().size(), 12u);
  EXPECT_EQ(a.ToBytes(), v.ToBytes());
}

TEST(SByteBuffer, EveryValueRoundTrips) {
  SByteBuffer w;
  // 200 and 65535 lie above the signed ranges of their widths, so a reader that sign-extended them
  // would fail here.
  w.WriteByte(200);
  w.WriteShort(65535);
  w.WriteInt(std::numeric_limits<int32_t>::min());
  w.WriteLong(-1234567890123456789);
  w.WriteFloat(-0.25f);
  w.WriteDouble(std::numeric_limits<double>::infinity());
  w.WriteVector3(engine::Vector3(1.5f, -2, 3e10f));
  w.WriteString("héllo, 你好");
  w.WriteBytes({1, 2, 3});
  SByteBuffer r(w.ToBytes());
  // The reads repeat the order of the writes; one swapped pair would shift the values after it.
  EXPECT_EQ(r.ReadByte(), 200);
  EXPECT_EQ(r.ReadShort(), 65535);
  EXPECT_EQ(r.ReadInt(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(r.ReadInt64(), -1234567890123456789);
  EXPECT_EQ(r.ReadFloat(), -0.25f);
  EXPECT_TRUE(std::isinf(r.ReadDouble()));
  EXPECT_EQ(r.ReadVector3(), engine::Vector3(1.5f, -2, 3e10f));
  EXPECT_EQ(r.ReadString(), "héllo, 你好");
  EXPECT_EQ(r.ReadBytes(), (Bytes{1, 2, 3}));
  // All written bytes are used up by now, so even a single byte is too much; a leftover would make
  // this read succeed.
  EXPECT_THROW(r.ReadByte(), EndOfStreamException);
}

TEST(SByteBuffer, TruncatedInputIsAnEndOfStreamErrorThatConsumesTheRest) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::function<void(SByteBuffer&)> read;
  };
  // The failure falls at different depths: the vector reads x and y, 8 bytes, before z finds only
  // 1, and the text reads its length before finding 2 of 5 bytes.
  const std::vector<Case> cases = {
      {"int from 3 bytes", {1, 2, 3}, [](SByteBuffer& b) { b.ReadInt(); }},
      {"vector missing its z", {0, 0, 0, 0, 0, 0, 0, 0, 1}, [](SByteBuffer& b) { b.ReadVector3(); }},
      {"text of 5 with 2 bytes left", {5, 0, 0x61, 0x62}, [](SByteBuffer& b) { b.ReadString(); }},
      {"block without its length", {5}, [](SByteBuffer& b) { b.ReadBytes(); }},
      {"empty buffer", {}, [](SByteBuffer& b) { b.ReadByte(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SByteBuffer b(c.bytes);
    EXPECT_THROW(c.read(b), EndOfStreamException);
    // The position stands at the end in all cases, also where part of the value had been read
    // before the failure.
    EXPECT_EQ(b.position(), c.bytes.size());
  }
}

TEST(SByteBuffer, ReadAndWriteByType) {
  SByteBuffer w;
  w.Write(&typeid(int32_t), engine::Variant(7));
  w.Write(&typeid(int16_t), engine::Variant(-1));
  w.Write(&typeid(std::string), engine::Variant("x"));
  w.Write(&typeid(std::optional<engine::Vector3>), engine::Variant());
  w.Write(&typeid(bool), engine::Variant(true));
  w.Write(nullptr, engine::Variant(5));
  // 7 takes four bytes, -1 becomes FF FF, the text is 1, 0, x, and true is 1. The empty vector and
  // the null type add nothing, which makes 4 + 2 + 3 + 1 = 10.
  EXPECT_EQ(w.ToBytes(), (Bytes{7, 0, 0, 0, 0xFF, 0xFF, 1, 0, 'x', 1}));
  try {
    w.Write(&typeid(long double), engine::Variant(1.0));
    FAIL();
  } catch (const engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "unknow type write:long double");
  }
  EXPECT_EQ(w.ToBytes().size(), 10u) << "a refused write adds nothing";

  SByteBuffer r(w.ToBytes());
  EXPECT_EQ(r.Read(&typeid(int32_t)).as<int32_t>(), 7);
  EXPECT_EQ(r.Read(&typeid(int16_t)).as<int32_t>(), 65535) << "shorts read unsigned";
  // The next stored byte is the text's length; had this call consumed it, the text read below
  // would start in the wrong place.
  EXPECT_TRUE(r.Read(&typeid(bool)).isNull());
  EXPECT_EQ(r.position(), 6u) << "a type without a reader reads nothing";
  EXPECT_EQ(r.Read(&typeid(std::string)).str(), "x");
}

TEST(SByteBuffer, ModesCopiesAndRefusedWrites) {
  SByteBuffer w;
  w.WriteInt(1);
  Bytes first = w.ToBytes();
  w.WriteByte(2);
  Bytes second = w.ToBytes();
  // first was taken before the extra byte and second after it, so differing sizes prove that
  // ToBytes hands out copies, not a view.
  EXPECT_EQ(first.size(), 4u) << "an earlier copy does not grow";
  EXPECT_EQ(second.size(), 5u);
  EXPECT_EQ(w.ToCompressionBytes(), second);

  // 65536 is one more than the 16-bit length can express, the smallest size that is refused.
  EXPECT_THROW(w.WriteString(std::string(65536, 'a')), engine::ArgumentOutOfRangeException);
  EXPECT_EQ(w.ToBytes().size(), 5u) << "nothing of the long text is written";
  EXPECT_THROW(w.ReadInt(), engine::NullReferenceException);

  SByteBuffer r(Bytes{1, 0, 0, 0});
  EXPECT_THROW(r.WriteInt(1), engine::NullReferenceException);
  EXPECT_THROW(r.ToBytes(), engine::NullReferenceException);
  SByteBuffer none(std::nullopt);
  none.WriteByte(1);
  EXPECT_EQ(none.ToBytes(), Bytes{1}) << "no bytes: a writing buffer";

  r.Close();
  // Closing moves the buffer to a mode that is neither reading nor writing, so r loses the reads
  // it had and w, below, its writes.
  EXPECT_THROW(r.ReadInt(), engine::NullReferenceException);
  w.Close();
  EXPECT_THROW(w.WriteInt(1), engine::NullReferenceException);
}

TEST(SByteBuffer, MalformedUtf8ReadsAsReplacementCharacters) {
  SByteBuffer r(Bytes{3, 0, 'a', 0xFF, 'b'});
  // The literal is split because a hex escape takes as many hex digits as follow, and b is one.
  // The single byte FF reads as U+FFFD, three bytes in UTF-8, and its neighbours survive.
  EXPECT_EQ(r.ReadString(), "a\xEF\xBF\xBD" "b");
}

}  // namespace
}  // namespace OmbrelClient::Utils
