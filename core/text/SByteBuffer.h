#pragma once
// SByteBuffer: typed values packed into bytes and read back in the same
// order, little-endian; texts and byte blocks carry an unsigned 16-bit length
// first. A buffer is writing (made empty) or reading (made over the caller's
// bytes) for its whole life. One thread at a time; nothing is locked or logged.
//
// Failures: a read that needs more bytes than are left throws
// EndOfStreamException (the bytes that were left are consumed), texts and
// blocks included; writing a text or block over 65535 bytes throws
// engine::ArgumentOutOfRangeException before anything is written; a write on
// a reading buffer, a read on a writing one, or any use after Close throws
// engine::NullReferenceException; Write by a type it has no encoding for
// throws engine::ArgumentException "unknow type write:" + the type's short name.
#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Variant.h"
#include "engine/math/Vector3.h"

namespace OmbrelClient::Utils {

class EndOfStreamException : public engine::IOException {
 public:
  using engine::IOException::IOException;
};

class SByteBuffer {
 public:
  using Bytes = std::vector<uint8_t>;

  // Writing mode, empty.
  SByteBuffer();
  // Reading mode over the bytes, from the first; without bytes, writing mode.
  explicit SByteBuffer(std::optional<Bytes> data);

  void WriteByte(uint8_t v);
  void WriteBool(bool v);
  void WriteShort(uint16_t v);
  void WriteInt(int32_t v);
  void WriteLong(int64_t v);
  void WriteFloat(float v);
  void WriteDouble(double v);
  void WriteVector3(engine::Vector3 v);
  // The three floats when set; nothing at all (no presence byte) when empty.
  void WriteVector3_2(std::optional<engine::Vector3> v);
  void WriteString(const std::string& v);
  void WriteBytes(const Bytes& v);

  uint8_t ReadByte();
  uint16_t ReadShort();
  int32_t ReadInt();
  int64_t ReadInt64();
  float ReadFloat();
  double ReadDouble();
  engine::Vector3 ReadVector3();
  // Bytes that are not UTF-8 read as U+FFFD.
  std::string ReadString();
  Bytes ReadBytes();

  // By a type: uint8_t, int32_t, int64_t, float, double, std::string and
  // Vector3 with their own operation, uint16_t and int16_t as WriteShort of
  // the 16-bit pattern, std::optional<Vector3> with WriteVector3_2 (a null
  // value is empty), bool with WriteBool. A null type writes nothing.
  void Write(const std::type_info* tp, const engine::Variant& obj);
  // The reading twins by type (uint16_t and int16_t both read unsigned, as an
  // Int); any other type, bool and the optional vector included, reads
  // nothing and gives null.
  engine::Variant Read(const std::type_info* tp);

  // A copy of every byte written so far; the buffer stays usable.
  Bytes ToBytes();
  Bytes ToCompressionBytes() { return ToBytes(); }
  void Flush();
  void Close();

  size_t position() const { return pos_; }

 private:
  enum class Mode { Writing, Reading, Closed };
  void RequireWriting() const;
  void Take(void* out, size_t n);
  template <typename T>
  T TakeValue();
  // A 16-bit length, then the bytes; longer blocks are refused.
  void PutBlock(const void* data, size_t size, const char* what);
  void Put(const void* in, size_t n);

  Mode mode_;
  Bytes bytes_;
  size_t pos_ = 0;
};

}  // namespace OmbrelClient::Utils
