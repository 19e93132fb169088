/*
 * Reads the format, channel count, sample rate and length of a WAV, Ogg or MP3 file from its raw
 * bytes, without decoding sound. ReadHeader tries one parser after another, and each gives nullopt
 * for bytes it doesn't recognise. FromFile turns that into an exception or builds a clip that
 * keeps the whole file with the header. Lengths count samples per channel.
 */
#include "engine/assets/AudioClip.h"

#include <cstring>
#include <limits>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

using Bytes = std::vector<uint8_t>;

// Like the other number readers here, this doesn't check the range: callers must know that the
// bytes exist.
uint32_t Le16(const Bytes& b, size_t at) { return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8); }
uint32_t Le32(const Bytes& b, size_t at) { return Le16(b, at) | (Le16(b, at + 2) << 16); }
uint64_t Le64(const Bytes& b, size_t at) { return uint64_t(Le32(b, at)) | (uint64_t(Le32(b, at + 4)) << 32); }
uint32_t Be32(const Bytes& b, size_t at) {
  return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}
// Checks its own range, so a position past the end gives false.
bool Tag(const Bytes& b, size_t at, const char* tag) {
  size_t n = std::strlen(tag);
  return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}
int32_t ClampCount(uint64_t n) {
  return n > uint64_t(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max() : int32_t(n);
}

std::optional<AudioClip::Header> ReadWav(const Bytes& b) {
  if (!Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) return std::nullopt;
  uint32_t channels = 0, rate = 0, blockAlign = 0;
  std::optional<uint64_t> dataSize, factSamples;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    uint64_t size = Le32(b, at + 4);
    size_t body = at + 8;
    if (Tag(b, at, "fmt ")) {
      if (size < 16 || body + 16 > b.size()) return std::nullopt;
      channels = Le16(b, body + 2);
      rate = Le32(b, body + 4);
      blockAlign = Le16(b, body + 12);
    } else if (Tag(b, at, "fact") && size >= 4 && body + 4 <= b.size()) {
      factSamples = Le32(b, body);
    } else if (Tag(b, at, "data")) {
      // A data chunk cut short (a truncated file) counts what is there.
      dataSize = std::min<uint64_t>(size, b.size() - body);
    }
    // Chunks are padded to an even length, so a 5-byte body advances by 6.
    at = body + size + (size & 1);
  }
  // Checked after the loop, so the chunks may come in any order.
  if (channels == 0 || rate == 0 || blockAlign == 0 || !dataSize) return std::nullopt;
  AudioClip::Header h{AudioClip::Header::Format::Wav};
  h.channels = int32_t(channels);
  h.frequency = ClampCount(rate);
  // A fact chunk wins. Otherwise 24000 data bytes with 2 bytes per block give 12000 samples.
  h.samples = ClampCount(factSamples ? *factSamples : *dataSize / blockAlign);
  return h;
}

std::optional<AudioClip::Header> ReadOgg(const Bytes& b) {
  if (!Tag(b, 0, "OggS") || b.size() < 27 || b[4] != 0) return std::nullopt;
  size_t segments = b[26];
  // The first packet follows the 27 fixed bytes and one length byte per segment.
  size_t packet = 27 + segments;
  const uint32_t serial = Le32(b, 14);
  AudioClip::Header h{AudioClip::Header::Format::OggVorbis};
  uint64_t preSkip = 0;
  if (packet + 16 <= b.size() && b[packet] == 0x01 && Tag(b, packet + 1, "vorbis")) {
    h.channels = b[packet + 11];
    h.frequency = ClampCount(Le32(b, packet + 12));
  } else if (packet + 12 <= b.size() && Tag(b, packet, "OpusHead")) {
    h.format = AudioClip::Header::Format::OggOpus;
    h.channels = b[packet + 9];
    h.frequency = 48000;  // Opus always decodes at 48 kHz; granule positions count at that rate
    preSkip = Le16(b, packet + 10);
  } else {
    return std::nullopt;
  }
  if (h.channels == 0 || h.frequency == 0) return std::nullopt;
  // The last page of the stream carries the total sample count as its granule position.
  for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
    // The serial number skips pages of other streams interleaved in the file.
    if (Tag(b, at, "OggS") && b[at + 4] == 0 && Le32(b, at + 14) == serial) {
      uint64_t granule = Le64(b, at + 6);
      // All bits set means that no packet ends on this page, so the search goes on backwards.
      if (granule != ~uint64_t(0)) {
        // Opus drops its first preSkip samples: 48312 - 312 = 48000, one second. The comparison
        // prevents a wrap below zero.
        h.samples = ClampCount(granule > preSkip ? granule - preSkip : 0);
        break;
      }
    }
    // Must leave before the decrement, since an unsigned zero would wrap.
    if (at == 0) break;
  }
  return h;
}

std::optional<AudioClip::Header> ReadMp3(const Bytes& b) {
  size_t at = 0;
  if (Tag(b, 0, "ID3") && b.size() >= 10) {
    // The tag size is a 28-bit "syncsafe" number; a footer adds ten bytes.
    size_t size =
        (size_t(b[6] & 0x7F) << 21) | (size_t(b[7] & 0x7F) << 14) | (size_t(b[8] & 0x7F) << 7) | (b[9] & 0x7F);
    // Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so audio starts at 267 without a footer.
    at = 10 + size + ((b[5] & 0x10) ? 10 : 0);
  }
  if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) return std::nullopt;
  const int version = (b[at + 1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
  const int layer = (b[at + 1] >> 1) & 3;    // 1: III, 2: II, 3: I
  const int bitrateIndex = b[at + 2] >> 4;
  const int rateIndex = (b[at + 2] >> 2) & 3;
  const int mode = b[at + 3] >> 6;
  // Rejects reserved values and the free bitrate, which also keeps the table lookups in range and
  // the bitrate nonzero.
  if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return std::nullopt;
  static const int kBitrates[5][15] = {
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // 1, I
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // 1, II
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // 1, III
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // 2 and 2.5, I
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // 2 and 2.5, II and III
  };
  static const int kRates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
  const bool mpeg1 = version == 3;
  // Picks the bitrate row: MPEG 1 layer III has layer 1, so 3 - 1 = 2.
  const int table = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
  const int bitrate = kBitrates[table][bitrateIndex] * 1000;
  AudioClip::Header h{AudioClip::Header::Format::Mp3};
  h.frequency = kRates[version][rateIndex];
  h.channels = mode == 3 ? 1 : 2;
  const int samplesPerFrame = layer == 3 ? 384 : (layer == 2 || mpeg1 ? 1152 : 576);
  // A variable-bit-rate file names its frame count in a "Xing" or "Info" header in the first frame.
  size_t xing = at + (mpeg1 ? (mode == 3 ? 21 : 36) : (mode == 3 ? 13 : 21));
  // Bit 0 of the flags says that the frame count is present.
  if ((Tag(b, xing, "Xing") || Tag(b, xing, "Info")) && xing + 12 <= b.size() && (Be32(b, xing + 4) & 1)) {
    h.samples = ClampCount(uint64_t(Be32(b, xing + 8)) * samplesPerFrame);
    return h;
  }
  size_t end = b.size();
  if (end >= at + 128 && Tag(b, end - 128, "TAG")) end -= 128;  // trailing tag
  // Assumes a constant bitrate: 160000 bytes at 128000 bits per second last 10 seconds, or 441000
  // samples at 44100 Hz.
  double seconds = double(end - at) * 8.0 / bitrate;
  h.samples = ClampCount(uint64_t(seconds * h.frequency));
  return h;
}

}  // namespace

std::optional<AudioClip::Header> AudioClip::ReadHeader(const std::vector<uint8_t>& bytes) {
  if (auto wav = ReadWav(bytes)) return wav;
  if (auto ogg = ReadOgg(bytes)) return ogg;
  // Tried last because its sync pattern is only 11 bits, far weaker than the WAV and Ogg
  // signatures.
  return ReadMp3(bytes);
}

Ref<AudioClip> AudioClip::FromFile(std::string name, std::vector<uint8_t> bytes) {
  auto header = ReadHeader(bytes);
  if (!header) throw FormatException("\"" + name + "\" is not a WAV, Ogg or MP3 audio file");
  // The header is read before the bytes are moved into the clip.
  return New<AudioClip>(std::move(name), *header, std::move(bytes));
}

}  // namespace engine
