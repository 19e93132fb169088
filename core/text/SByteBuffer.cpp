/*
 * Packs values into one growing byte vector, or unpacks them from it with a moving position.
 * Writes end in Put, which appends, and reads end in Take, which copies out and advances; these
 * two hold the checks that guard the bytes. Nothing in the bytes tells the type of a value, so a
 * reader has to ask for the same types in the order they were written. The mode is fixed by the
 * constructor and changes only in Close. Write and Read choose the typed operation from a
 * type_info.
 */
#include "core/text/SByteBuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/base/FieldTraits.h"
#include "engine/base/TypeName.h"
#include "engine/base/Utf16.h"

namespace OmbrelClient::Utils {
namespace {

// Put and Take copy values with their in-memory layout; on a big-endian host the same code would
// produce reversed bytes, so the build stops instead.
static_assert(std::endian::native == std::endian::little, "the buffer copies values in little-endian byte order");

// The largest length that WriteShort can store in front of a block.
constexpr size_t kMaxBlock = 0xFFFF;

// Malformed UTF-8 reads as U+FFFD per invalid sequence, as the runtime's decoder does.
std::string DecodeUtf8(std::string_view bytes) {
  if (engine::IsValidUtf8(bytes)) return std::string(bytes);
  return engine::FromUtf16(engine::ToUtf16(bytes));
}

// Converts the variant to V by the engine's field rules; out starts zeroed, so it holds a defined
// value whatever Assign does with it.
template <class V>
V NumberAs(const engine::Variant& v) {
  V out{};
  engine::FieldTraits<V>::Assign(out, v);
  return out;
}

}  // namespace

SByteBuffer::SByteBuffer() : mode_(Mode::Writing) {}

// Moving from *data leaves the optional itself engaged, so both tests of data see the same answer.
SByteBuffer::SByteBuffer(std::optional<Bytes> data)
    : mode_(data ? Mode::Reading : Mode::Writing), bytes_(data ? std::move(*data) : Bytes()) {}

void SByteBuffer::RequireWriting() const {
  if (mode_ != Mode::Writing) throw engine::NullReferenceException("SByteBuffer: this buffer has no writer");
}

void SByteBuffer::Put(const void* in, size_t n) {
  RequireWriting();
  const auto* p = static_cast<const uint8_t*>(in);
  bytes_.insert(bytes_.end(), p, p + n);
}

void SByteBuffer::Take(void* out, size_t n) {
  if (mode_ != Mode::Reading) throw engine::NullReferenceException("SByteBuffer: this buffer has no reader");
  // pos_ never passes the size, so this cannot wrap below zero. Comparing what is left with n also
  // avoids the overflow that pos_ + n could have.
  const size_t left = bytes_.size() - pos_;
  if (left < n) {
    // The rest is consumed before the throw. With 9 bytes, position 8 and n = 4, the message
    // reports position 8 with 1 left, and the position becomes 9.
    pos_ = bytes_.size();
    throw EndOfStreamException("SByteBuffer: " + std::to_string(n) + " bytes needed at position " +
                               std::to_string(bytes_.size() - left) + ", " + std::to_string(left) + " left");
  }
  std::memcpy(out, bytes_.data() + pos_, n);
  pos_ += n;
}

void SByteBuffer::WriteByte(uint8_t v) { Put(&v, 1); }
void SByteBuffer::WriteBool(bool v) { WriteByte(v ? 1 : 0); }
void SByteBuffer::WriteShort(uint16_t v) { Put(&v, 2); }
void SByteBuffer::WriteInt(int32_t v) { Put(&v, 4); }
void SByteBuffer::WriteLong(int64_t v) { Put(&v, 8); }
void SByteBuffer::WriteFloat(float v) { Put(&v, 4); }
void SByteBuffer::WriteDouble(double v) { Put(&v, 8); }

void SByteBuffer::WriteVector3(engine::Vector3 v) {
  RequireWriting();
  WriteFloat(v.x);
  WriteFloat(v.y);
  WriteFloat(v.z);
}

void SByteBuffer::WriteVector3_2(std::optional<engine::Vector3> v) {
  // Checked here because an empty vector makes no further call; without this line it would pass
  // silently on a reading or closed buffer.
  RequireWriting();
  if (v) WriteVector3(*v);
}

void SByteBuffer::PutBlock(const void* data, size_t size, const char* what) {
  RequireWriting();
  // The size is tested before the length goes out, so a refused block leaves no stray prefix
  // behind. The mode was tested first, so a reading buffer reports its mode even for an oversized
  // block.
  if (size > kMaxBlock)
    throw engine::ArgumentOutOfRangeException(std::string("SByteBuffer: a ") + what + " of " + std::to_string(size) +
                                              " bytes does not fit its 16-bit length");
  WriteShort(static_cast<uint16_t>(size));
  Put(data, size);
}

void SByteBuffer::WriteString(const std::string& v) { PutBlock(v.data(), v.size(), "text"); }

void SByteBuffer::WriteBytes(const Bytes& v) {
  PutBlock(v.data(), v.size(), "block");
}

// A value's bytes as stored (the host order is the buffer's, see above).
template <typename T>
T SByteBuffer::TakeValue() {
  T v;
  Take(&v, sizeof v);
  return v;
}

uint8_t SByteBuffer::ReadByte() { return TakeValue<uint8_t>(); }
uint16_t SByteBuffer::ReadShort() { return TakeValue<uint16_t>(); }
int32_t SByteBuffer::ReadInt() { return TakeValue<int32_t>(); }
int64_t SByteBuffer::ReadInt64() { return TakeValue<int64_t>(); }
float SByteBuffer::ReadFloat() { return TakeValue<float>(); }
double SByteBuffer::ReadDouble() { return TakeValue<double>(); }

engine::Vector3 SByteBuffer::ReadVector3() {
  // Read in separate statements because C++ does not fix the order in which constructor arguments
  // are evaluated, and x, y and z must come off the buffer in that order.
  const float x = ReadFloat();
  const float y = ReadFloat();
  const float z = ReadFloat();
  return engine::Vector3(x, y, z);
}

SByteBuffer::Bytes SByteBuffer::ReadBytes() {
  // The length is consumed even if the block behind it is cut short. Being 16 bits wide, it limits
  // the allocation below to 65535 bytes whatever the input says.
  const uint16_t n = ReadShort();
  Bytes out(n);
  Take(out.data(), n);
  return out;
}

std::string SByteBuffer::ReadString() {
  const Bytes b = ReadBytes();
  return DecodeUtf8(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

void SByteBuffer::Write(const std::type_info* tp, const engine::Variant& obj) {
  // Returns before any mode check, so a null type is accepted on a reading or closed buffer too.
  if (!tp) return;
  const std::type_info& t = *tp;
  if (t == typeid(uint8_t)) WriteByte(NumberAs<uint8_t>(obj));
  else if (t == typeid(int32_t)) WriteInt(NumberAs<int32_t>(obj));
  else if (t == typeid(int64_t)) WriteLong(NumberAs<int64_t>(obj));
  else if (t == typeid(float)) WriteFloat(NumberAs<float>(obj));
  else if (t == typeid(double)) WriteDouble(NumberAs<double>(obj));
  else if (t == typeid(std::string)) {
    // Refused before the conversion, so a null is not written as if it were a text.
    if (obj.kind() == engine::Variant::Kind::Null) throw engine::ArgumentException("SByteBuffer: a null text");
    WriteString(NumberAs<std::string>(obj));
  } else if (t == typeid(engine::Vector3)) WriteVector3(NumberAs<engine::Vector3>(obj));
  else if (t == typeid(uint16_t)) WriteShort(NumberAs<uint16_t>(obj));
  else if (t == typeid(int16_t)) WriteShort(static_cast<uint16_t>(NumberAs<int16_t>(obj)));
  else if (t == typeid(std::optional<engine::Vector3>)) {
    if (obj.kind() == engine::Variant::Kind::Null) WriteVector3_2(std::nullopt);
    else WriteVector3_2(NumberAs<engine::Vector3>(obj));
  } else if (t == typeid(bool)) WriteBool(NumberAs<bool>(obj));
  else throw engine::ArgumentException("unknow type write:" + engine::ShortTypeName(t));
}

engine::Variant SByteBuffer::Read(const std::type_info* tp) {
  if (!tp) return engine::Variant();
  const std::type_info& t = *tp;
  if (t == typeid(uint8_t)) return engine::Variant(static_cast<int32_t>(ReadByte()));
  if (t == typeid(int32_t)) return engine::Variant(ReadInt());
  if (t == typeid(int64_t)) return engine::Variant(ReadInt64());
  if (t == typeid(float)) return engine::Variant(ReadFloat());
  if (t == typeid(double)) return engine::Variant(ReadDouble());
  if (t == typeid(std::string)) return engine::Variant(ReadString());
  if (t == typeid(engine::Vector3)) return engine::Variant(ReadVector3());
  // A stored FF FF comes back as 65535 for int16_t as well; a caller that wants -1 has to narrow
  // the result itself.
  if (t == typeid(uint16_t) || t == typeid(int16_t)) return engine::Variant(static_cast<int32_t>(ReadShort()));
  return engine::Variant();
}

SByteBuffer::Bytes SByteBuffer::ToBytes() {
  RequireWriting();
  return bytes_;
}

// The bytes are already in memory, so there is nothing to push out; only the mode is checked.
void SByteBuffer::Flush() { RequireWriting(); }

void SByteBuffer::Close() {
  mode_ = Mode::Closed;
  bytes_.clear();
  // clear keeps the capacity; this asks the vector to give the memory back as well.
  bytes_.shrink_to_fit();
  pos_ = 0;
}

}  // namespace OmbrelClient::Utils
