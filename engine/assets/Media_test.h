#pragma once
// Small media files for the asset tests: only the headers that the engine
// reads are real, the rest is filler.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

using Bytes = std::vector<uint8_t>;

inline void PutBe(Bytes& b, uint32_t v, int n) {
  for (int i = n - 1; i >= 0; --i) b.push_back(uint8_t(v >> (8 * i)));
}
inline void PutLe(Bytes& b, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
inline void PutText(Bytes& b, const char* s) {
  for (; *s; ++s) b.push_back(uint8_t(*s));
}

inline Bytes Png(uint32_t width, uint32_t height) {
  Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  PutBe(b, 13, 4);
  PutText(b, "IHDR");
  PutBe(b, width, 4);
  PutBe(b, height, 4);
  b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // depth, colour type, methods, CRC (not checked)
  return b;
}

// An APP0 segment, then a baseline frame header.
inline Bytes Jpeg(uint32_t width, uint32_t height) {
  Bytes b = {0xFF, 0xD8, 0xFF, 0xE0};
  PutBe(b, 16, 2);
  PutText(b, "JFIF");
  b.insert(b.end(), {0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
  b.insert(b.end(), {0xFF, 0xC0});
  PutBe(b, 11, 2);
  b.push_back(8);
  PutBe(b, height, 2);
  PutBe(b, width, 2);
  b.insert(b.end(), {1, 1, 0x11, 0});
  b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

inline Bytes Wav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t frames) {
  uint32_t block = channels * bits / 8, data = frames * block;
  Bytes b;
  PutText(b, "RIFF");
  PutLe(b, 36 + data, 4);
  PutText(b, "WAVEfmt ");
  PutLe(b, 16, 4);
  PutLe(b, 1, 2);
  PutLe(b, channels, 2);
  PutLe(b, rate, 4);
  PutLe(b, rate * block, 4);
  PutLe(b, block, 2);
  PutLe(b, bits, 2);
  PutText(b, "data");
  PutLe(b, data, 4);
  b.resize(b.size() + data, 0);
  return b;
}

inline void OggPage(Bytes& b, uint64_t granule, uint32_t serial, uint32_t seq, const Bytes& packet) {
  PutText(b, "OggS");
  b.push_back(0);                      // version
  b.push_back(seq == 0 ? 2 : 0);       // first page of the stream
  PutLe(b, granule, 8);
  PutLe(b, serial, 4);
  PutLe(b, seq, 4);
  PutLe(b, 0, 4);                      // CRC (not checked)
  b.push_back(1);
  b.push_back(uint8_t(packet.size()));
  b.insert(b.end(), packet.begin(), packet.end());
}

// An identification page, a filler page and a last page ending at `samples`.
inline Bytes OggVorbis(uint32_t rate, uint8_t channels, uint64_t samples) {
  Bytes id = {0x01};
  PutText(id, "vorbis");
  PutLe(id, 0, 4);
  id.push_back(channels);
  PutLe(id, rate, 4);
  id.resize(30, 0);
  Bytes b;
  OggPage(b, 0, 7, 0, id);
  OggPage(b, samples / 2, 7, 1, Bytes(40, 0x55));
  OggPage(b, samples, 7, 2, Bytes(40, 0x55));
  return b;
}

inline Bytes OggOpus(uint8_t channels, uint16_t preSkip, uint64_t granule) {
  Bytes id;
  PutText(id, "OpusHead");
  id.push_back(1);
  id.push_back(channels);
  PutLe(id, preSkip, 2);
  PutLe(id, 44100, 4);
  id.resize(19, 0);
  Bytes b;
  OggPage(b, 0, 9, 0, id);
  OggPage(b, granule, 9, 1, Bytes(40, 0x55));
  return b;
}

// `frames` MPEG-1 layer III frames at 128 kbit/s, 44.1 kHz, stereo, after an ID3v2 tag.
inline Bytes Mp3(int frames) {
  Bytes b;
  PutText(b, "ID3");
  b.insert(b.end(), {4, 0, 0, 0, 0, 0, 20});
  b.resize(b.size() + 20, 0);
  for (int f = 0; f < frames; ++f) {
    size_t start = b.size();
    b.insert(b.end(), {0xFF, 0xFB, 0x90, 0x00});
    b.resize(start + 417, 0);
  }
  return b;
}

}  // namespace engine::test
