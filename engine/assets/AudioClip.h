#pragma once
// An audio clip: its length, sample count, channels and frequency (read from
// the file's header) and the encoded file bytes. No sound is decoded or played.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

namespace engine {

class AudioClip : public Object {
 public:
  struct Header {
    enum class Format { Wav, OggVorbis, OggOpus, Mp3 } format;
    int32_t channels = 0;
    int32_t frequency = 0;  // samples per second and channel
    int32_t samples = 0;    // per channel
  };

  AudioClip() = default;
  AudioClip(std::string name, Header header, std::vector<uint8_t> encoded = {})
      : Object(std::move(name)), header_(header), bytes_(std::move(encoded)) {}

  // Seconds: samples / frequency (0 when the frequency is unknown).
  float length() const {
    return header_.frequency > 0 ? static_cast<float>(static_cast<double>(header_.samples) / header_.frequency) : 0.0f;
  }
  int32_t samples() const { return header_.samples; }
  int32_t channels() const { return header_.channels; }
  int32_t frequency() const { return header_.frequency; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

  // The facts of a WAV (PCM or any format with a block size), Ogg Vorbis, Ogg
  // Opus or MP3 file; std::nullopt for anything else or a damaged header. The
  // length of an MP3 file is taken from its first frame's bit rate (exact for a
  // constant bit rate).
  static std::optional<Header> ReadHeader(const std::vector<uint8_t>& bytes);
  // FormatException when the bytes are not such a file.
  static Ref<AudioClip> FromFile(std::string name, std::vector<uint8_t> bytes);

 private:
  Header header_{Header::Format::Wav};
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
