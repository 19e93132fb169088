/*
 * Runs ReadHeader and FromFile over small files built in memory by the Media_test.h helpers. The
 * first test compares the facts read with the numbers each file was built from. The other two cut
 * a file short or break single header bytes, so their offsets depend on the exact layout those
 * helpers write.
 */
#include <gtest/gtest.h>

#include "engine/assets/AudioClip.h"
#include "engine/assets/Media_test.h"
#include "engine/base/Exceptions.h"

namespace engine::test {
namespace {

using Format = AudioClip::Header::Format;

TEST(AudioClip, FactsComeFromTheFileHeader) {
  // The MP3 row works out to 2.60625 s, or 114935.6 samples at 44100 Hz, and the cast drops the
  // fraction.
  struct Case {
    const char* what;
    Bytes bytes;
    Format format;
    int32_t channels, frequency, samples;
  } cases[] = {
      {"wav 16-bit stereo", Wav(22050, 2, 16, 11025), Format::Wav, 2, 22050, 11025},
      {"wav 8-bit mono", Wav(8000, 1, 8, 8000), Format::Wav, 1, 8000, 8000},
      {"vorbis", OggVorbis(44100, 2, 88200), Format::OggVorbis, 2, 44100, 88200},
      {"opus: granule counts at 48 kHz after the pre-skip", OggOpus(1, 312, 48312), Format::OggOpus, 1, 48000, 48000},
      // 100 frames of 417 bytes at 128 kbit/s: 41700 * 8 / 128000 s.
      {"mp3 constant bit rate", Mp3(100), Format::Mp3, 2, 44100, int32_t(41700 * 8.0 / 128000 * 44100)},
  };
  for (auto& c : cases) {
    auto h = AudioClip::ReadHeader(c.bytes);
    ASSERT_TRUE(h) << c.what;
    EXPECT_EQ(h->format, c.format) << c.what;
    EXPECT_EQ(h->channels, c.channels) << c.what;
    EXPECT_EQ(h->frequency, c.frequency) << c.what;
    EXPECT_EQ(h->samples, c.samples) << c.what;
  }
  auto clip = AudioClip::FromFile("hit", Wav(8000, 1, 16, 12000));
  EXPECT_EQ(clip->name(), "hit");
  EXPECT_FLOAT_EQ(clip->length(), 1.5f);
  EXPECT_EQ(clip->bytes().size(), 44u + 24000u);
}

TEST(AudioClip, TruncatedWavCountsTheSamplesThatAreThere) {
  Bytes wav = Wav(1000, 1, 16, 1000);
  // The header still claims 2000 data bytes; the 600 left hold 300 frames of two bytes.
  wav.resize(44 + 600);
  auto h = AudioClip::ReadHeader(wav);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->samples, 300);
}

TEST(AudioClip, AnythingElseIsNoAudio) {
  Bytes noFmt = Wav(8000, 1, 16, 10);
  noFmt[12] = 'x';  // the "fmt " chunk renamed
  Bytes otherCodec = OggVorbis(44100, 2, 10);
  // The packet starts at 28, after 27 bytes of page header and one segment length.
  otherCodec[28] = 'X';  // "vorbis" no more
  Bytes badBitrate = Mp3(2);
  // The ID3 tag takes 30 bytes, so this is the first frame's third byte; bit rate index 15 is
  // invalid.
  badBitrate[30 + 2] = 0xF0;
  const Bytes cases[] = {{}, {'R', 'I', 'F', 'F'}, noFmt, otherCodec, badBitrate, Png(1, 1)};
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_FALSE(AudioClip::ReadHeader(cases[i])) << "case " << i;
  EXPECT_THROW(AudioClip::FromFile("x", {1, 2, 3}), FormatException);
}

}  // namespace
}  // namespace engine::test
